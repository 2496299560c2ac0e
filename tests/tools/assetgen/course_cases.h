// The six sample courses as the race uses them, and the kit started to load them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kit/headless.h"
#include "kit/kit.h"

namespace worldtest {

// The race's map placement: screen (x0 - (xc - x) / sx, y0 + (zc - z) / sz), map drawn from (0, 275).
struct MapPlacement {
  double x0, xc, sx, y0, zc, sz;
};

struct CourseCase {
  int course;
  const char* model;
  const char* sky;
  const char* map;
  VECTOR player;
  VECTOR rival;
  int checkpoints;       // checkpoints of the group that a lap passes
  bool rollingStart;
  float rivalTopSpeed;   // the computer car's highest velocity cap in the group
  int extensionSeconds;
  MapPlacement placement;
};

inline const CourseCase kCourses[] = {
    {0, "Model\\beginner.mqo", "Model\\beginsky.mqo", "Graph\\beginnermap.png", {0, -50, -13300},
     {-300, -50, -12800}, 1, true, 75.5f, 14, {136, 8090, 243, 284, 24240, 247}},
    {1, "Model\\advance.mqo", "Model\\sky.mqo", "Graph\\advancemap.png", {-17000, 2955, 2500},
     {-17200, 2955, 2500}, 2, false, 75.0f, 12, {197, 26840, 240, 291, 21480, 252}},
    {2, "Model\\expert.mqo", "Model\\expertsky.mqo", "Graph\\expertmap.png", {-22000, 291, -2500},
     {-22200, 291, -2500}, 4, false, 65.0f, 20, {182, 38670, 383, 288, 26300, 376}},
    {3, "Model\\beginnerRev.mqo", "Model\\beginsky.mqo", "Graph\\beginnerRevmap.png", {0, -50, -13300},
     {300, -50, -12800}, 1, true, 75.5f, 14, {132, 8090, 243, 284, 24240, 247}},
    {4, "Model\\advanceRev.mqo", "Model\\sky.mqo", "Graph\\advanceRevmap.png", {17000, 2955, 2500},
     {17200, 2955, 2500}, 2, false, 75.0f, 12, {227, 26840, 240, 291, 21480, 252}},
    {5, "Model\\expertRev.mqo", "Model\\expertskyRev.mqo", "Graph\\expertRevmap.png", {22000, 291, -2500},
     {22200, 291, -2500}, 4, false, 65.0f, 20, {220, 38670, 383, 288, 26300, 376}},
};

inline void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.model; }

// Test names: the model's file stem.
inline std::string CourseName(const testing::TestParamInfo<CourseCase>& info) {
  const std::string name = info.param.model + 6;  // after "Model\"
  return name.substr(0, name.size() - 4);
}

// A car's front wheel track and capsule, generous enough for every computer car of the catalogue.
constexpr float kFrontAxle = 62.0f, kHalfTrack = 37.0f;
constexpr float kCapsuleFront = 70.0f, kCapsuleRear = -90.0f, kCapsuleRadius = 50.0f;

// Frames of a course model.
enum CourseFrame { kRoad = 0, kWalls = 1, kZoneA = 2, kZoneB = 3, kCheckpoint1 = 4, kGuideWalls = 8 };

// The headless kit, started for each test, with a course loaded and scaled as the race does.
class CourseTest : public testing::TestWithParam<CourseCase> {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    course = MV1LoadModel(GetParam().model);
    ASSERT_NE(course, -1) << GetParam().model;
    MV1SetScale(course, VGet(45, 45, 45));
  }
  void TearDown() override { DxLib_End(); }

  bool Hits(int frame, VECTOR from, VECTOR to) const { return MV1CollCheck_Line(course, frame, from, to).HitFlag > 0; }
  // The lap probe: 100 units straight down from a car's position.
  bool Under(int frame, VECTOR position) const {
    return Hits(frame, position, VSub(position, VGet(0, 100, 0)));
  }
  int CapsuleHits(int frame, VECTOR a, VECTOR b, float r) const {
    MV1_COLL_RESULT_POLY_DIM dim = MV1CollCheck_Capsule(course, frame, a, b, r);
    const int n = dim.HitNum;
    MV1CollResultPolyDimTerminate(dim);
    return n;
  }

  // A flat marker frame reaches from wall to wall across the road through centre.
  void ExpectAcrossTheRoad(int frame, VECTOR centre, VECTOR side) const {
    const MV1_COLL_RESULT_POLY left = MV1CollCheck_Line(course, kWalls, centre, VSub(centre, VScale(side, 3000)));
    const MV1_COLL_RESULT_POLY right = MV1CollCheck_Line(course, kWalls, centre, VAdd(centre, VScale(side, 3000)));
    ASSERT_EQ(left.HitFlag, 1);
    ASSERT_EQ(right.HitFlag, 1);
    const float width = VSize(VSub(right.HitPosition, left.HitPosition));
    for (float d = 1; d < width - 1; d += 7.3f) {
      ASSERT_TRUE(Under(frame, VAdd(left.HitPosition, VScale(side, d)))) << "frame " << frame << " at " << d;
    }
  }

  int course = -1;
};

}  // namespace worldtest
