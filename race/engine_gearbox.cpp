#include "race/engine_gearbox.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/laps.h"
#include "race/player_car_setup.h"
#include "race/race_state.h"
#include "race/steering_drift.h"
#include "records/car_catalogue.h"
#include "records/key_counts.h"

DriveStateRecord DriveState;
MATRIX QuarterTurnLeft;
MATRIX QuarterTurnRight;

namespace {

constexpr float FiveGearTops[4] = {120.0f, 180.0f, 230.0f, 280.0f};
constexpr float SixGearTops[5] = {120.0f, 160.0f, 200.0f, 240.0f, 280.0f};
constexpr int ShiftLockMs = 500;

bool IsSixGear() { return CarSpec.gearbox == GEARBOX_SIX; }
int LastGear() { return IsSixGear() ? 6 : 5; }

// Gears 1 to 4, and gear 5 of a six-gear box, end at a top with a limiter; the last gear pulls
// up to the car's own top.
bool HasTop(int gear) { return gear <= 4 || (gear == 5 && IsSixGear()); }
float GearTop(int gear) { return DriveState.gearTops[gear - 1]; }

// Coasting, pull, limiter and shifting of one gear; the frame's km/h is taken before any of them.
void RunGearRules(int gear) {
  const float kmh = DriveState.kmh;
  const bool throttle = KeyHeld(KEY_INPUT_X);
  const bool brake = KeyHeld(KEY_INPUT_Z);
  const float pullBound = gear <= 4 ? GearTop(gear) : CarSpec.topKmh;
  if (!throttle) {
    DriveState.velocity -= DriveState.coastDecel;
  } else if (!brake && kmh < pullBound) {
    DriveState.velocity += DriveState.accel;
  }
  if (HasTop(gear) && kmh >= GearTop(gear)) DriveState.velocity -= DriveState.limiterDecel;

  if (DriveState.transmission == 1) {
    if (KeyPressed(KEY_INPUT_UP) && !DriveState.shiftLock && gear > 1) {
      DriveState.gear = gear - 1;
      DriveState.shiftLock = 1;
    }
    if (KeyPressed(KEY_INPUT_DOWN) && !DriveState.shiftLock && gear < LastGear()) {
      DriveState.gear = gear + 1;
      DriveState.shiftLock = 1;
    }
  } else {
    if (HasTop(gear) && kmh >= GearTop(gear)) DriveState.gear = gear + 1;
    if (gear > 1 && kmh < GearTop(gear - 1) - 20.0f) DriveState.gear = gear - 1;
  }
}

void UpdateShiftLock() {
  if (!DriveState.shiftLock) {
    DriveState.shiftLockStamp = GetNowCount();
  } else if (GetNowCount() - DriveState.shiftLockStamp > ShiftLockMs) {
    DriveState.shiftLock = 0;
  }
}

void ShowBrakeLights() {
  const bool lit = KeyHeld(KEY_INPUT_Z) && !RaceState.playerFinished && !RaceState.startHold;
  MV1SetTextureGraphHandle(PlayerCarModels.body, PlayerCarModels.lightSlot,
                           lit ? PlayerCarModels.lightOn : PlayerCarModels.lightOff, FALSE);
}

}  // namespace

void ResetPlayerDrive() {
  CarPose.tyreSpin = 1.0;
  RaceState.raceRunning = 0;
  RaceState.raceOver = 0;
  RaceState.playerFinished = 0;
  RaceState.raceOutPhase = 0;
  RaceState.lapBanner = 0;
  PlayerLap = LapState{};
  DriveState.lugging = 0;
  DriveState.shiftLock = 0;

  // The beginner course, either way round, starts rolling and waits for GO before it can steer.
  const bool rollingStart = CourseInfo.course == 0 || CourseInfo.course == 3;
  RaceState.startHold = rollingStart ? 1 : 0;
  DriveState.gear = rollingStart ? (IsSixGear() ? 3 : 2) : 1;
  DriveState.velocity = rollingStart ? 40.0f : 0.0f;

  DriveState.accel = 0.12f;
  // A five-gear box leaves the fifth entry alone: it is never read.
  const float* tops = IsSixGear() ? SixGearTops : FiveGearTops;
  const int topCount = IsSixGear() ? 5 : 4;
  for (int g = 0; g < topCount; ++g) DriveState.gearTops[g] = tops[g];

  DriveState.limiterDecel = 0.17f;
  DriveState.driftLeft = 0;
  DriveState.driftRight = 0;
  DriveState.brakeDecel = 0.2f;
  DriveState.coastDecel = 0.02f;
  DriveState.steerLeft = 0.0f;
  DriveState.steerRight = 0.0f;
  DriveState.wallHitLoss = 2.0f;
  DriveState.steerLimit = 1.0f;

  QuarterTurnLeft = MGetRotY(-1.5707964f);
  QuarterTurnRight = MGetRotY(1.5707964f);
}

void UpdateEngineAndGears() {
  DriveState.kmh = DriveState.velocity * 40.0f / 10.0f;
  const float kmh = DriveState.kmh;

  // The pull falls off with speed, faster while the engine lugs below its gear.
  const float falloff = DriveState.lugging ? 0.00037f : 0.00032f;
  DriveState.accel = 0.12f - falloff * kmh;
  if (DriveState.accel < 0.01f) DriveState.accel = 0.01f;
  DriveState.lugging = (DriveState.gear >= 2 && kmh < GearTop(DriveState.gear - 1) - 5.0f) ? 1 : 0;

  if (RaceState.raceRunning) {
    UpdateShiftLock();
    // An up-shift lets the next gear's rules run on the same km/h; a down-shift ends them.
    for (int gear = 1; gear <= LastGear(); ++gear) {
      if (DriveState.gear == gear) RunGearRules(gear);
    }
    if (kmh > 0.0f && KeyHeld(KEY_INPUT_Z) && !KeyHeld(KEY_INPUT_X)) DriveState.velocity -= DriveState.brakeDecel;
    if (DriveState.velocity < 0.0f) DriveState.velocity = 0.0f;
    DetectDriftStart();
  }

  ShowBrakeLights();
}
