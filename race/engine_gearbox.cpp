#include "race/engine_gearbox.h"

DriveStateRecord DriveState;
MATRIX QuarterTurnLeft;
MATRIX QuarterTurnRight;

void ResetPlayerDrive() {}

void UpdateEngineAndGears() {}
