#include "race/engine_gearbox.h"

void ResetPlayerDrive() {}

void UpdateEngineAndGears() {}
