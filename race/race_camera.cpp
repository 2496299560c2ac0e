#include "race/race_camera.h"

void ResetRaceCamera() {}

void UpdateIntroCamera() {}

void UpdateRaceCamera() {}
