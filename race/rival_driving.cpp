#include "race/rival_driving.h"

#include <cmath>

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/ground_wall_contact.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/pi.h"

namespace {

// Velocity caps by COM level 1..6 and course group (beginner, advance, expert).
constexpr float VelocityCaps[6][3] = {
    {70.0f, 63.0f, 57.0f}, {71.0f, 66.0f, 58.0f}, {72.0f, 69.0f, 59.0f},
    {73.0f, 71.0f, 61.0f}, {74.0f, 74.0f, 63.0f}, {75.5f, 75.0f, 65.0f},
};

// The tyres are turned and placed front-right, rear-left, rear-right, front-left.
constexpr int TyreOrder[4] = {1, 2, 3, 0};

void RampRivalVelocity() {
  if (RaceState.raceRunning == 1) {
    RivalCar.velocity += RivalCar.accel;
    if (RivalCar.level >= 1 && RivalCar.level <= 6) {
      // The reverse courses share the caps of their forward course.
      const float cap = VelocityCaps[RivalCar.level - 1][CourseInfo.course % 3];
      if (RivalCar.velocity > cap) RivalCar.velocity = cap;
    }
  } else if (RaceState.raceOver == 1) {
    RivalCar.velocity = 0;
  }
}

VECTOR AxleOffset(VECTOR along, float axle, VECTOR side) {
  return VAdd(VAdd(RivalCar.position, VScale(along, axle)), VScale(side, RivalCar.halfTrack));
}

void PoseRivalCarModel() {
  const VECTOR h = RivalCar.heading;
  RivalCar.yaw = FollowAngle(RivalCar.yaw, std::atan2(h.x, h.z));
  RivalCar.pitch = FollowAngle(RivalCar.pitch, std::atan2(h.y, 1.0f));
  MV1SetRotationXYZ(RivalCar.models.body, VGet(RivalCar.pitch, RivalCar.yaw + Pi, 0));
  // The tyres roll by a fresh random angle each frame: a blur that grows with the velocity.
  for (int tyre : TyreOrder) {
    const float roll = static_cast<float>(GetRand(100)) * RivalCar.velocity * Pi;
    MV1SetRotationXYZ(RivalCar.models.tyres[tyre], VGet(roll, RivalCar.yaw + Pi, 0));
  }
}

void MoveRivalCar() {
  RivalCar.bodySideVectors[0] = VTransform(RivalCar.heading, QuarterTurnLeft);
  RivalCar.bodySideVectors[1] = VTransform(RivalCar.heading, QuarterTurnRight);
  RivalCar.position = VAdd(RivalCar.position, RivalCar.motion);
  MV1SetPosition(RivalCar.models.body, RivalCar.position);
  for (int wheel = 0; wheel < 4; ++wheel) {
    const float axle = wheel < 2 ? RivalCar.frontAxle : RivalCar.rearAxle;
    RivalCar.wheelPositions[wheel] = AxleOffset(RivalCar.heading, axle, RivalCar.bodySideVectors[wheel % 2]);
  }
  // Where the next frame's ground alignment probes the road.
  for (int side = 0; side < 2; ++side) {
    RivalCar.probePoints[side] = AxleOffset(RivalCar.travelDirection, RivalCar.frontAxle, RivalCar.sideVectors[side]);
  }
  for (int tyre : TyreOrder) MV1SetPosition(RivalCar.models.tyres[tyre], RivalCar.wheelPositions[tyre]);
}

}  // namespace

void UpdateRivalCar() {
  RampRivalVelocity();
  if (RivalCar.lap.lapCount >= CourseInfo.laps + 1) RivalCar.velocity = 0;

  VECTOR travel = RivalCar.travelDirection;
  travel.y = 0;
  // A head-on wall slide can cancel the travel direction; the car then carries on along its body.
  if (travel.x == 0 && travel.z == 0) travel = VGet(RivalCar.heading.x, 0, RivalCar.heading.z);
  RivalCar.travelDirection = VNorm(travel);
  RivalCar.heading = RivalCar.travelDirection;
  RivalCar.sideVectors[0] = VTransform(RivalCar.travelDirection, QuarterTurnLeft);
  RivalCar.sideVectors[1] = VTransform(RivalCar.travelDirection, QuarterTurnRight);

  AlignRivalCarToGround();
  CollideRivalWithGuideWalls();
  CollideRivalWithWalls();

  PoseRivalCarModel();
  RivalCar.motion = VScale(RivalCar.travelDirection, RivalCar.velocity);
  MoveRivalCar();
}
