#include "race/ground_wall_contact.h"

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_sound.h"
#include "race/rival_car_setup.h"

namespace {

constexpr int RoadFrame = 0;
constexpr int WallFrame = 1;
constexpr int GuideWallFrame = 8;
constexpr int RivalBodyCollisionFrame = 4;
constexpr float ProbeDepth = 40.0f;
constexpr float RoadHighBelowProbe = 12.0f;
constexpr float RoadLowBelowProbe = 16.0f;
constexpr float SlideMaxAngle = 125.0f;
constexpr float HardHitKmh = 100.0f;
constexpr float RivalHardHitVelocity = 25.0f;

// Follows the road under the two probe points: the direction takes the road's slope and the
// height creeps toward 12..16 units below the probes. False when neither probe finds road.
bool AlignToGround(VECTOR* position, VECTOR* travelDirection, VECTOR* heading, const VECTOR sideVectors[2],
                   const VECTOR probePoints[2]) {
  MV1_COLL_RESULT_POLY road[2];
  for (int i = 0; i < 2; ++i) {
    road[i] = MV1CollCheck_Line(CourseInfo.courseModel, RoadFrame, probePoints[i],
                                VSub(probePoints[i], VGet(0.0f, ProbeDepth, 0.0f)));
  }
  if (road[0].HitFlag != 1 && road[1].HitFlag != 1) return false;

  const VECTOR normal = road[0].HitFlag == 1 ? road[0].Normal : road[1].Normal;
  *travelDirection = VNorm(VCross(normal, sideVectors[0]));
  *heading = *travelDirection;
  // A probe that missed reads the road at height 0.
  for (int i = 0; i < 2; ++i) {
    if (road[i].HitPosition.y > probePoints[i].y - RoadHighBelowProbe) position->y += 1.0f;
  }
  for (int i = 0; i < 2; ++i) {
    if (road[i].HitPosition.y < probePoints[i].y - RoadLowBelowProbe) position->y -= 1.0f;
  }
  return true;
}

// Takes the part of the travel direction along the wall's normal away; left shortened on purpose.
void Slide(VECTOR* travelDirection, VECTOR normal) {
  *travelDirection = VAdd(*travelDirection, VScale(normal, -VDot(*travelDirection, normal)));
}

void Push(VECTOR* position, VECTOR normal, float distance) { *position = VAdd(*position, VScale(normal, distance)); }

// The polygons of a frame that a car's capsule, laid along its heading, touches.
MV1_COLL_RESULT_POLY_DIM QueryCapsule(int model, int frame, VECTOR position, VECTOR heading, float front, float rear,
                                      float radius) {
  return MV1CollCheck_Capsule(model, frame, VAdd(position, VScale(heading, front)),
                              VAdd(position, VScale(heading, rear)), radius);
}

MV1_COLL_RESULT_POLY_DIM QueryPlayerCapsule(int model, int frame) {
  return QueryCapsule(model, frame, CarPose.position, CarPose.heading, CarSpec.capsuleFront, CarSpec.capsuleRear,
                      CarSpec.capsuleRadius);
}

MV1_COLL_RESULT_POLY_DIM QueryRivalCapsule(int model, int frame) {
  return QueryCapsule(model, frame, RivalCar.position, RivalCar.heading, RivalCar.capsuleFront, RivalCar.capsuleRear,
                      RivalCar.capsuleRadius);
}

// Answers each touched polygon at once, in the kit's order, so that each sees what the previous
// ones did; then gives the list back, empty or not.
void AnswerEachPolygon(MV1_COLL_RESULT_POLY_DIM touched, void (*respond)(const MV1_COLL_RESULT_POLY& poly)) {
  for (int i = 0; i < touched.HitNum; ++i) respond(MV1CollCheck_GetResultPoly(touched, i));
  MV1CollResultPolyDimTerminate(touched);
}

void PlayHitSound() {
  if (CheckSoundMem(RaceSounds.hit) == 0) PlaySoundMem(RaceSounds.hit, DX_PLAYTYPE_BACK, TRUE);
}

// Along a wall the car slides off it; into a wall it is stopped hard and thrown back.
void HitWallWithPlayer(const MV1_COLL_RESULT_POLY& wall) {
  PlayHitSound();
  // Rounding can put the cosine of a head-on hit just past -1, where acos has no angle and the car
  // would pass through the wall.
  const float cosine = std::clamp(VDot(CarPose.travelDirection, wall.Normal), -1.0f, 1.0f);
  const float radians = static_cast<float>(std::acos(cosine));
  const float degrees = static_cast<float>(radians * 180.0 / HudAssets.pi);
  const bool fast = DriveState.kmh > HardHitKmh;
  if (degrees <= SlideMaxAngle) {
    if (fast) DriveState.velocity -= DriveState.wallHitLoss / 1.2f;
    Slide(&CarPose.travelDirection, wall.Normal);
    Push(&CarPose.position, wall.Normal, 20.0f);
  } else {
    if (DriveState.velocity > 40.0f) DriveState.velocity = 40.0f;
    if (fast) DriveState.velocity -= 2.0f * DriveState.wallHitLoss;
    Push(&CarPose.position, wall.Normal, 40.0f);
  }
}

void HitWallWithRival(const MV1_COLL_RESULT_POLY& wall) {
  if (RivalCar.velocity > RivalHardHitVelocity) RivalCar.velocity -= DriveState.wallHitLoss * 0.5f;
  Slide(&RivalCar.travelDirection, wall.Normal);
  Push(&RivalCar.position, wall.Normal, 10.0f);
}

void SlideOffGuideWall(VECTOR* position, VECTOR* travelDirection, VECTOR normal) {
  Slide(travelDirection, normal);
  Push(position, normal, 10.0f);
}

void HitGuideWallWithPlayer(const MV1_COLL_RESULT_POLY& wall) {
  SlideOffGuideWall(&CarPose.position, &CarPose.travelDirection, wall.Normal);
}

void HitGuideWallWithRival(const MV1_COLL_RESULT_POLY& wall) {
  SlideOffGuideWall(&RivalCar.position, &RivalCar.travelDirection, wall.Normal);
}

void TouchRivalWithPlayer(const MV1_COLL_RESULT_POLY& body) {
  PlayHitSound();
  if (DriveState.kmh > HardHitKmh) DriveState.velocity -= DriveState.brakeDecel * 0.5f;
  Push(&CarPose.position, body.Normal, 8.0f);
}

}  // namespace

void AlignPlayerCarToGround() {
  AlignToGround(&CarPose.position, &CarPose.travelDirection, &CarPose.heading, CarPose.sideVectors,
                CarPose.probePoints);
}

// Off the road the computer car falls away instead of hanging where it left it.
void AlignRivalCarToGround() {
  if (!AlignToGround(&RivalCar.position, &RivalCar.travelDirection, &RivalCar.heading, RivalCar.sideVectors,
                     RivalCar.probePoints)) {
    RivalCar.position.y -= 1.0f;
  }
}

void CollidePlayerWithWalls() {
  AnswerEachPolygon(QueryPlayerCapsule(CourseInfo.courseModel, WallFrame), HitWallWithPlayer);
}

void CollideRivalWithWalls() {
  AnswerEachPolygon(QueryRivalCapsule(CourseInfo.courseModel, WallFrame), HitWallWithRival);
}

void CollidePlayerWithGuideWalls() {
  AnswerEachPolygon(QueryPlayerCapsule(CourseInfo.courseModel, GuideWallFrame), HitGuideWallWithPlayer);
}

void CollideRivalWithGuideWalls() {
  AnswerEachPolygon(QueryRivalCapsule(CourseInfo.courseModel, GuideWallFrame), HitGuideWallWithRival);
}

// The computer car's body is queried as it stood at the last refresh, one update behind.
void CollidePlayerWithRival() {
  const MV1_COLL_RESULT_POLY_DIM touched = QueryPlayerCapsule(RivalCar.models.body, RivalBodyCollisionFrame);
  MV1RefreshCollInfo(RivalCar.models.body, RivalBodyCollisionFrame);
  AnswerEachPolygon(touched, TouchRivalWithPlayer);
}
