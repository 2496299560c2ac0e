// The race's 3D scene: sky, course, cars and tyre smoke.
#pragma once

#include "kit/kit_math.h"

struct RaceSceneRecord {
  VECTOR skyPosition;
  int driftSmokeOffset;  // 0, 20, ... 120 behind the wheels
  int slideSmokeOffset;  // 0, 40, ... 240 behind the wheels
};

extern RaceSceneRecord RaceScene;

void DrawRaceScene();
