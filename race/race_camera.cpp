#include "race/race_camera.h"

RaceCameraRecord RaceCamera;

void ResetRaceCamera() {}

void UpdateIntroCamera() {}

void UpdateRaceCamera() {}
