// The intro fly-around and the race camera.
#pragma once

void ResetRaceCamera();
// Flies around the car before the start; the countdown runs on its clock.
void UpdateIntroCamera();
void UpdateRaceCamera();
