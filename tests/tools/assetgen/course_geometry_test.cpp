// The course contracts the race relies on, checked with the kit's own collision queries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/tools/assetgen/course_cases.h"

namespace worldtest {
namespace {

using CourseGeometry = CourseTest;

TEST_P(CourseGeometry, RoadLiesFourteenBelowBothStartsWithNoWallTouched) {
  for (const VECTOR start : {GetParam().player, GetParam().rival}) {
    for (const float side : {-kHalfTrack, kHalfTrack}) {
      const VECTOR probe = VAdd(start, VGet(side, 0, kFrontAxle));
      const MV1_COLL_RESULT_POLY hit = MV1CollCheck_Line(course, kRoad, probe, VSub(probe, VGet(0, 40, 0)));
      ASSERT_EQ(hit.HitFlag, 1) << "x " << start.x;
      EXPECT_NEAR(hit.HitPosition.y, start.y - 14, 0.05f);
      EXPECT_GT(hit.Normal.y, 0.999f);
    }
    EXPECT_EQ(CapsuleHits(kWalls, VAdd(start, VGet(0, 0, kCapsuleFront)), VAdd(start, VGet(0, 0, kCapsuleRear)),
                          kCapsuleRadius), 0);
  }
}

// Where the lap probe, moving along +z from a start, first and last meets each zone.
struct ZoneScan {
  float firstA = NAN, lastA = NAN, firstB = NAN, lastB = NAN;
};

TEST_P(CourseGeometry, StartLineZonesAreDeepAndMeetWithoutAGap) {
  for (const VECTOR start : {GetParam().player, GetParam().rival}) {
    ZoneScan scan;
    // A step that never lands on round numbers, where the zones' edges lie.
    const float step = 3.7f;
    std::vector<std::pair<float, bool>> samples;
    for (float z = start.z - 300; z < start.z + 22000; z += step) {
      const VECTOR p = VGet(start.x, start.y, z);
      const bool a = Under(kZoneA, p), b = Under(kZoneB, p);
      if (a && std::isnan(scan.firstA)) scan.firstA = z;
      if (a) scan.lastA = z;
      if (b && std::isnan(scan.firstB)) scan.firstB = z;
      if (b) scan.lastB = z;
      samples.emplace_back(z, a || b);
    }
    ASSERT_FALSE(std::isnan(scan.firstA));
    ASSERT_FALSE(std::isnan(scan.firstB));
    EXPECT_LE(scan.lastA, scan.firstB) << "zone A comes before zone B";
    EXPECT_GE(scan.lastA - scan.firstA, 300 - 2 * step);
    EXPECT_GE(scan.lastB - scan.firstB, 300 - 2 * step);
    for (const auto& [z, onZone] : samples) {
      if (z >= scan.firstA && z <= scan.lastB) {
        EXPECT_TRUE(onZone) << "gap at z " << z;
      }
    }
    if (GetParam().rollingStart) {
      // The car rolls some 16,600 units before GO; crossing the line earlier would stop GO.
      EXPECT_GE(scan.firstA, 5000.0f);
    } else {
      EXPECT_LE(scan.firstA, start.z + 100) << "a standing start is on or just before zone A";
      EXPECT_FALSE(Under(kZoneB, start));
    }
  }
}

TEST_P(CourseGeometry, StartLineZonesReachFromWallToWall) {
  const VECTOR start = GetParam().player;
  for (const int frame : {kZoneA, kZoneB}) {
    float middle = NAN;
    for (float z = start.z - 300; z < start.z + 22000 && std::isnan(middle); z += 10) {
      if (Under(frame, VGet(start.x, start.y, z))) middle = z + 150;
    }
    ASSERT_FALSE(std::isnan(middle)) << "frame " << frame;
    ExpectAcrossTheRoad(frame, VGet(start.x, start.y, middle), VGet(1, 0, 0));
  }
}

TEST_P(CourseGeometry, UnusedCheckpointsLieUnderNoRoad) {
  const MapPlacement& m = GetParam().placement;
  const float roadY = GetParam().player.y - 14;
  // Every point of the map's window, where any road could be.
  const double x0 = m.xc - m.x0 * m.sx, x1 = m.xc - (m.x0 - 200) * m.sx;
  const double z0 = m.zc - (475 - m.y0) * m.sz, z1 = m.zc - (275 - m.y0) * m.sz;
  int roadPoints = 0;
  for (double x = x0; x < x1; x += 200) {
    for (double z = z0; z < z1; z += 200) {
      const VECTOR above = VGet(static_cast<float>(x), roadY + 100, static_cast<float>(z));
      const MV1_COLL_RESULT_POLY road = MV1CollCheck_Line(course, kRoad, above, VSub(above, VGet(0, 200, 0)));
      if (!road.HitFlag) continue;
      ++roadPoints;
      const VECTOR car = VAdd(road.HitPosition, VGet(0, 14, 0));
      for (int f = kCheckpoint1 + GetParam().checkpoints; f <= 7; ++f) {
        ASSERT_FALSE(Under(f, car)) << "checkpoint frame " << f << " at " << x << ", " << z;
      }
    }
  }
  EXPECT_GT(roadPoints, 1000);
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseGeometry, testing::ValuesIn(kCourses), CourseName);

// The beginner courses start rolling at 40 units a frame with the steering off until GO.
using RollingStart = CourseTest;

TEST_P(RollingStart, StraightAheadIsClearOfWallsForSeventeenThousandUnits) {
  const VECTOR start = GetParam().player;
  for (float z = start.z; z <= start.z + 17000; z += 40) {
    ASSERT_EQ(CapsuleHits(kWalls, VGet(-450, start.y, z), VGet(450, start.y, z), 46.0f), 0) << "z " << z;
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, RollingStart, testing::Values(kCourses[0], kCourses[3]), CourseName);

}  // namespace
}  // namespace worldtest
