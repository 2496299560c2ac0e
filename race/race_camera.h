// The intro fly-around and the race camera.
#pragma once

#include "kit/kit_math.h"

struct RaceCameraRecord {
  VECTOR eye;
  VECTOR target;
  int view;           // 0 bumper view, 1 chase view
  float introU;       // offsets of the fly-around script
  float introV;
  float introHeight;
  int introPhase;
  int introStamp;
  int introClock;     // milliseconds since the hand-over; 0 before it
};

extern RaceCameraRecord RaceCamera;

void ResetRaceCamera();
// Flies around the car before the start; the countdown runs on its clock.
void UpdateIntroCamera();
void UpdateRaceCamera();
