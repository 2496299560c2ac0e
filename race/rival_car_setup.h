// The computer car of a race, loaded in both modes.
#pragma once

#include "kit/kit_math.h"
#include "race/laps.h"
#include "race/player_car_setup.h"

struct RivalCarRecord {
  int level;     // COM level 1..6: caps the velocity
  int entry;     // entry of RivalCarOrder
  int colour;    // 0..9
  CarModels models;  // no lit light image and no smoke image
  LapState lap;      // without a sector count
  float velocity;
  float accel;
  float frontAxle;
  float rearAxle;
  float halfTrack;
  float tyreScale;
  float yaw;    // as drawn; kept from the previous race
  float pitch;  // as drawn; kept from the previous race
  float capsuleFront;
  float capsuleRear;
  float capsuleRadius;
  VECTOR position;
  VECTOR wheelPositions[4];  // front-left, front-right, rear-left, rear-right
  VECTOR probePoints[2];     // front-left, front-right
  VECTOR motion;             // this frame's displacement
  VECTOR travelDirection;
  VECTOR heading;
  VECTOR sideVectors[2];      // travel direction turned left, right
  VECTOR bodySideVectors[2];  // heading turned left, right
};

extern RivalCarRecord RivalCar;

void LoadRivalCar();
