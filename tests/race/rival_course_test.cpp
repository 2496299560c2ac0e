// The computer car as the race drives it, on the sample courses and against one guide wall.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/core/base/call_log.h"
#include "race/course_setup.h"
#include "race/player_car_setup.h"
#include "race/rival_car_setup.h"
#include "race/rival_driving.h"
#include "records/race_settings.h"
#include "tests/race/driving_fixture.h"
#include "tests/race/race_records.h"

namespace {

bool Finite(VECTOR v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The ground alignment's query: the road within 40 units straight below a probe point.
bool RoadBelow(VECTOR probe) {
  return MV1CollCheck_Line(CourseInfo.courseModel, 0, probe, VSub(probe, VGet(0, 40, 0))).HitFlag == 1;
}

class RivalCourseTest : public RaceRecordsTest {
 protected:
  void TearDown() override {
    kit::EnableCallLog(true);
    RaceRecordsTest::TearDown();
  }
};

TEST_F(RivalCourseTest, FinishesItsLapsOnTheRoadOnEveryCourseAtTheLowestAndHighestLevel) {
  // Laps by course group, and the most time a player can ever have: the budget of 50 s and every
  // extension a clean race grants before the finishing crossing.
  const struct {
    int course, laps, seconds;
  } courses[] = {{0, 5, 50 + 126}, {1, 4, 50 + 132}, {2, 2, 50 + 180},
                 {3, 5, 50 + 126}, {4, 4, 50 + 132}, {5, 2, 50 + 180}};
  for (const auto& c : courses) {
    for (const int level : {1, 6}) {
      SCOPED_TRACE("course " + std::to_string(c.course) + ", level " + std::to_string(level));
      StartTestKit();
      // The whole race's calls would only fill memory.
      kit::EnableCallLog(false);
      // The race set-up's steps that the computer car depends on, in their order.
      RaceSettings.mode = GAME_MODE_VS_BATTLE;
      RaceSettings.course = c.course;
      RaceSettings.comLevel = level;
      LoadPlayerCar();
      LoadRivalCar();
      LoadCourse();
      ASSERT_EQ(CourseInfo.laps, c.laps);
      RivalCar.probePoints[0] = RivalCar.probePoints[1] = VGet(0, 0, 0);  // as at program start
      RaceState.raceRunning = 1;
      int frames = 0, offRoad = 0, notFinite = 0;
      while (RivalCar.lap.lapCount < c.laps + 1 && frames < c.seconds * 60) {
        // The first frame probes where the previous race left the probes.
        if (frames > 0 && !(RoadBelow(RivalCar.probePoints[0]) && RoadBelow(RivalCar.probePoints[1]))) ++offRoad;
        UpdateRivalCar();
        UpdateRivalLap();
        ++frames;
        if (!Finite(RivalCar.position) || !Finite(RivalCar.travelDirection) || !std::isfinite(RivalCar.velocity)) {
          ++notFinite;
        }
      }
      EXPECT_EQ(RivalCar.lap.lapCount, c.laps + 1) << "after " << frames << " frames";
      EXPECT_EQ(offRoad, 0);
      EXPECT_EQ(notFinite, 0);
    }
  }
}

TEST_F(RivalCourseTest, AfterAGuideWallSlideItProbesAlongTheShortenedTravelWithTheFrameStartSides) {
  // Flat road at y 0 and a guide wall in the plane x = -100 facing +X; no walls.
  drivingtest::ModelFixture course;
  course.frames[0] = drivingtest::Road(0);
  course.frames[8] = drivingtest::Triangles({{-100, -100, -2000}, {-100, 700, -2000}, {-100, -100, 6000}});
  CourseInfo.courseModel = course.Load();
  ASSERT_NE(CourseInfo.courseModel, -1);
  RivalCar.frontAxle = 60;
  RivalCar.rearAxle = -55;
  RivalCar.halfTrack = 40;
  RivalCar.capsuleFront = 60;
  RivalCar.capsuleRear = -70;
  RivalCar.capsuleRadius = 46;
  RivalCar.level = 1;
  RivalCar.velocity = 30;  // before GO: kept as it is
  // Heading into the guide wall; the road 14 below both probes, so the height stays.
  const VECTOR travel = VGet(-0.6f, 0, 0.8f);
  RivalCar.travelDirection = RivalCar.heading = travel;
  RivalCar.position = VGet(-40, 14, 0);
  RivalCar.probePoints[0] = VGet(-60, 14, 40);
  RivalCar.probePoints[1] = VGet(-20, 14, 40);
  UpdateRivalCar();

  // The slide takes the -0.6 across the wall's normal off and does not renormalise; the push is 10.
  const VECTOR slid = VGet(0, 0, 0.8f);
  ExpectNear(RivalCar.travelDirection, slid);
  const VECTOR position = VGet(-40 + 10, 14, 0.8f * 30);
  ExpectNear(RivalCar.position, position);
  // The sides stay those of the frame's start: the travel direction turned a quarter turn.
  const VECTOR left = VGet(-0.8f, 0, -0.6f), right = VGet(0.8f, 0, 0.6f);
  ExpectNear(RivalCar.probePoints[0], VAdd(VAdd(position, VScale(slid, 60)), VScale(left, 40)));
  ExpectNear(RivalCar.probePoints[1], VAdd(VAdd(position, VScale(slid, 60)), VScale(right, 40)));
}

}  // namespace
