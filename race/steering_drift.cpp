#include "race/steering_drift.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/engine_gearbox.h"
#include "race/ground_wall_contact.h"
#include "race/player_car_setup.h"
#include "race/race_state.h"
#include "records/car_catalogue.h"
#include "records/key_counts.h"
#include "records/pi.h"
#include "records/race_settings.h"

namespace {

constexpr int DriftWindowMs = 300;
constexpr float DriftMinKmh = 120.0f;

// One side of the steering: its keys, its accumulator, drift flag and angle, the turn the
// accumulator gives and the side vector the car slides along (the outer one).
struct SteerSide {
  int key;
  int otherKey;
  float* accumulator;
  float* otherAccumulator;
  int* drift;
  float* driftAngle;
  MATRIX steerTurn;
  MATRIX driftTurn;
  int slideSide;
};

// Turns the motion by the side's steering and pushes the car outward by the new accumulator.
void TurnAndSlide(const SteerSide& side, VECTOR* motion) {
  *motion = VTransform(*motion, side.steerTurn);
  CarPose.position = VAdd(CarPose.position,
                          VScale(CarPose.sideVectors[side.slideSide], DriveState.velocity / 10.0f * *side.accumulator));
}

// A released key unwinds its accumulator, three times as fast while the other key is held.
void UnwindSteering(const SteerSide& side, VECTOR* motion) {
  *side.accumulator -= CarSpec.steerRate;
  if (KeyHeld(side.otherKey)) *side.accumulator -= 2.0f * CarSpec.steerRate;
  if (*side.accumulator < 0.0f) *side.accumulator = 0.0f;
  if (*side.accumulator > 0.0f && DriveState.velocity > 0.0f) TurnAndSlide(side, motion);
}

void BuildSteering(const SteerSide& side, VECTOR* motion) {
  if (DriveState.velocity <= 0.0f) {
    *side.accumulator = 0.0f;
    return;
  }
  if (*side.otherAccumulator == 0.0f) *side.accumulator += CarSpec.steerRate;
  if (*side.accumulator > DriveState.steerLimit) *side.accumulator = DriveState.steerLimit;
  TurnAndSlide(side, motion);
}

void Steer(const SteerSide& left, const SteerSide& right, VECTOR* motion) {
  const bool leftHeld = KeyHeld(left.key);
  const bool rightHeld = KeyHeld(right.key);
  if (!leftHeld) UnwindSteering(left, motion);
  if (!rightHeld) UnwindSteering(right, motion);
  if (leftHeld && !rightHeld) {
    BuildSteering(left, motion);
  } else if (rightHeld && !leftHeld) {
    BuildSteering(right, motion);
  }
  DriveState.driftAngleLeft = DriveState.steerLeft;
  DriveState.driftAngleRight = DriveState.steerRight;
}

// One frame of a drift on one side: the angle grows, relaxes or opens by handling class, and the
// car turns by the angle it had at the start of the frame.
void Drift(const SteerSide& side, VECTOR* motion) {
  const float rate = CarSpec.driftRate;
  // The brake doubles every step.
  const int steps = KeyHeld(KEY_INPUT_Z) ? 2 : 1;
  const bool keyHeld = KeyHeld(side.key);
  const bool counterSteer = KeyHeld(side.otherKey);
  float& angle = *side.driftAngle;
  *side.accumulator = 0.0f;
  for (int s = 0; s < steps; ++s) {
    if (keyHeld) {
      angle += rate / 3.0f;
    } else if (CarSpec.handlingType == RACE_HANDLING_DYNAMIC) {
      angle += rate / 10.0f;
    } else {
      angle -= rate / 10.0f;
    }
  }
  if (keyHeld && angle > DriveState.driftCap) angle = DriveState.driftCap;
  for (int s = 0; s < steps && counterSteer; ++s) angle -= rate / CarSpec.counterSteerDiv;
  if (angle < 0.0f) angle = 0.0f;
  *motion = VTransform(*motion, side.driftTurn);
  if (angle <= 0.0f || DriveState.kmh < DriftMinKmh) *side.drift = 0;
}

void UpdateSteerLimit() {
  const float kmh = DriveState.kmh;
  if (kmh >= 120.0f && kmh <= 200.0f) {
    DriveState.steerLimit = 120.0f / kmh;
  } else if (kmh > 200.0f && kmh <= 300.0f) {
    DriveState.steerLimit = (300.0f - kmh) / 300.0f + 0.5f;
  } else if (kmh > 300.0f) {
    DriveState.steerLimit = 0.5f;
  }
}

// A drift may grow up to the steering built up before it plus the car's head-room.
void UpdateDriftCap() {
  if (DriveState.steerLeft > DriveState.steerRight) {
    DriveState.driftCap = CarSpec.driftHeadroom + DriveState.steerLeft;
  } else if (DriveState.steerRight > DriveState.steerLeft) {
    DriveState.driftCap = CarSpec.driftHeadroom + DriveState.steerRight;
  }
}

// The body points the drift angle further into the turn than the car travels.
void TurnBodyIntoDrift() {
  if (!DriveState.driftLeft && !DriveState.driftRight) return;
  const MATRIX bodyLeft = MGetRotY(-DriveState.driftAngleLeft);
  const MATRIX bodyRight = MGetRotY(DriveState.driftAngleRight);
  if (DriveState.driftLeft && !DriveState.driftRight) CarPose.heading = VTransform(CarPose.heading, bodyLeft);
  if (DriveState.driftRight && !DriveState.driftLeft) CarPose.heading = VTransform(CarPose.heading, bodyRight);
}

}  // namespace

void DetectDriftStart() {
  const bool left = KeyHeld(KEY_INPUT_LEFT);
  const bool right = KeyHeld(KEY_INPUT_RIGHT);
  const bool throttle = KeyHeld(KEY_INPUT_X);
  const bool brake = KeyHeld(KEY_INPUT_Z);
  if (left && !right && !throttle && brake) DriveState.brakeSteerStampLeft = GetNowCount();
  if (right && !left && !throttle && brake) DriveState.brakeSteerStampRight = GetNowCount();

  // A brake tap while steering, then the throttle soon after at speed, throws the car into a drift.
  const bool canStart = !brake && throttle && DriveState.kmh >= DriftMinKmh;
  if (canStart && GetNowCount() - DriveState.brakeSteerStampLeft < DriftWindowMs && !DriveState.driftRight &&
      DriveState.steerRight == 0.0f) {
    DriveState.driftLeft = 1;
  }
  if (canStart && GetNowCount() - DriveState.brakeSteerStampRight < DriftWindowMs && !DriveState.driftLeft &&
      DriveState.steerLeft == 0.0f) {
    DriveState.driftRight = 1;
  }
}

void UpdatePlayerCar() {
  const float steerDiv = KeyHeld(KEY_INPUT_X) ? CarSpec.steerDivThrottle : CarSpec.steerDivNoThrottle;
  const SteerSide left = {KEY_INPUT_LEFT,
                          KEY_INPUT_RIGHT,
                          &DriveState.steerLeft,
                          &DriveState.steerRight,
                          &DriveState.driftLeft,
                          &DriveState.driftAngleLeft,
                          MGetRotY(-DriveState.steerLeft * Pi / steerDiv),
                          MGetRotY(-DriveState.driftAngleLeft * Pi / CarSpec.steerDivNoThrottle),
                          1};
  const SteerSide right = {KEY_INPUT_RIGHT,
                           KEY_INPUT_LEFT,
                           &DriveState.steerRight,
                           &DriveState.steerLeft,
                           &DriveState.driftRight,
                           &DriveState.driftAngleRight,
                           MGetRotY(DriveState.steerRight * Pi / steerDiv),
                           MGetRotY(DriveState.driftAngleRight * Pi / CarSpec.steerDivNoThrottle),
                           0};

  UpdateSteerLimit();
  UpdateDriftCap();
  VECTOR motion = VNorm(VGet(CarPose.travelDirection.x, 0.0f, CarPose.travelDirection.z));

  // Before GO on a rolling start and after the finish the player has no say in the car's direction.
  if (!RaceState.playerFinished && !RaceState.startHold) {
    if (!DriveState.driftLeft && !DriveState.driftRight) {
      Steer(left, right, &motion);
    } else {
      if (DriveState.driftLeft) Drift(left, &motion);
      if (DriveState.driftRight) Drift(right, &motion);
    }
  }

  CarPose.travelDirection = VNorm(motion);
  CarPose.heading = VNorm(CarPose.travelDirection);
  CarPose.sideVectors[0] = VTransform(CarPose.travelDirection, QuarterTurnLeft);
  CarPose.sideVectors[1] = VTransform(CarPose.travelDirection, QuarterTurnRight);

  AlignPlayerCarToGround();
  TurnBodyIntoDrift();
  CarPose.bodySideVectors[0] = VTransform(CarPose.heading, QuarterTurnLeft);
  CarPose.bodySideVectors[1] = VTransform(CarPose.heading, QuarterTurnRight);

  CollidePlayerWithWalls();
  if (RaceState.mode == GAME_MODE_VS_BATTLE) CollidePlayerWithRival();
  if (RaceState.playerFinished) CollidePlayerWithGuideWalls();

  PosePlayerCarModel();
  MovePlayerCar(VScale(CarPose.travelDirection, DriveState.velocity));
}
