// The player car's place in the world and the placing of its models.
#pragma once

#include "kit/kit_math.h"

struct CarPoseRecord {
  VECTOR position;
  VECTOR travelDirection;     // unit, shortened by a wall slide for the rest of its frame
  VECTOR heading;             // where the body points: turned further into a drift
  VECTOR sideVectors[2];      // travel direction turned left, right (horizontal)
  VECTOR bodySideVectors[2];  // heading turned left, right
  VECTOR wheelPositions[4];   // front-left, front-right, rear-left, rear-right
  VECTOR probePoints[2];      // left and right ground probes
  float yaw;                  // as drawn
  float pitch;                // as drawn
  double tyreSpin;            // roll counter of the tyres
};

extern CarPoseRecord CarPose;

// An angle that follows target the short way round, at most a quarter turn behind it, so a
// sudden swing of a heading is spread over several frames. Both cars' models turn this way.
float FollowAngle(float current, float target);
void PosePlayerCarModel();
void MovePlayerCar(VECTOR motion);
