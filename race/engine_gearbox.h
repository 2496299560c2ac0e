// The player car's engine and gearbox.
#pragma once

#include "kit/kit_math.h"

// The player car's drive: engine and gearbox, then steering and drift.
struct DriveStateRecord {
  int transmission;    // 0 automatic, 1 manual
  float velocity;      // world units per frame along the travel direction
  float kmh;           // velocity x 4, taken first thing every frame
  int gear;
  float gearTops[5];   // km/h tops of gears 1..5; the last gear has none
  float accel;         // pull per frame under throttle
  int lugging;         // 1: below the next lower gear's top - 5 last frame
  int shiftLock;       // 1 while manual shifting is locked
  int shiftLockStamp;  // clock taken while unlocked
  float coastDecel;
  float brakeDecel;
  float limiterDecel;
  float wallHitLoss;
  float steerLeft;     // steering accumulators, 0..steerLimit
  float steerRight;
  float steerLimit;
  int driftLeft;
  int driftRight;
  float driftAngleLeft;   // between drifts a copy of steerLeft
  float driftAngleRight;  // between drifts a copy of steerRight
  float driftCap;
  int brakeSteerStampLeft;
  int brakeSteerStampRight;
};

extern DriveStateRecord DriveState;
// Yaw turns of -pi/2 and +pi/2, from which both cars take their side vectors.
extern MATRIX QuarterTurnLeft;
extern MATRIX QuarterTurnRight;

void ResetPlayerDrive();
void UpdateEngineAndGears();
