// The player car against the computer car's body on a real sample course: every push of that
// contact is sideways, so the player car keeps its ride height over the road and goes on to count
// its next crossing of the line.
#include <gtest/gtest.h>

#include <string>

#include "kit/headless.h"
#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/race_frame.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/key_counts.h"
#include "tests/support/race_harness.h"

namespace {

// Where the player car is put against the computer car, in the computer car's own directions.
struct Placement {
  const char* name;
  float ahead, left;
};

struct ContactCase {
  int course;
  Placement placement;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << "course " << c.course << ", " << c.placement.name; }

// Close enough that the player car's capsule reaches well into the computer car's body.
constexpr Placement kPlacements[] = {
    {"beside on its left", 0, 60},
    {"beside on its right", 0, -60},
    {"against its nose", 150, 0},
    {"against its tail", -170, 0},
};

// The road settles 12 to 16 units below the car; a little more either way on a changing slope.
constexpr float kLowestRide = 8, kHighestRide = 20;

class RivalContactTest : public ::testing::TestWithParam<ContactCase> {
 protected:
  void SetUp() override { StartTestKit(); }
  void TearDown() override {
    HeadlessSetKey(KEY_INPUT_X, false);
    StopTestKit();
  }

  // How far the road lies below the player car, or a value far out of range when no road is
  // found between 40 above and 100 below it.
  static float RideHeight() {
    const VECTOR p = CarPose.position;
    const MV1_COLL_RESULT_POLY road =
        MV1CollCheck_Line(CourseInfo.courseModel, 0, VAdd(p, VGet(0, 40, 0)), VSub(p, VGet(0, 100, 0)));
    return road.HitFlag == 1 ? p.y - road.HitPosition.y : -1000.0f;
  }

  // The polygons of the computer car's collision body that the player car's capsule touches.
  static int TouchedBodyPolygons() {
    MV1RefreshCollInfo(RivalCar.models.body, 4);
    const MV1_COLL_RESULT_POLY_DIM dim = MV1CollCheck_Capsule(
        RivalCar.models.body, 4, VAdd(CarPose.position, VScale(CarPose.heading, CarSpec.capsuleFront)),
        VAdd(CarPose.position, VScale(CarPose.heading, CarSpec.capsuleRear)), CarSpec.capsuleRadius);
    const int touched = dim.HitNum;
    MV1CollResultPolyDimTerminate(dim);
    return touched;
  }

  // The player car put at the placement, pointing the way the computer car points, standing.
  static void PlacePlayerCar(const Placement& placement) {
    const VECTOR forward = RivalCar.travelDirection;
    const VECTOR left = VGet(-forward.z, 0, forward.x);
    CarPose.position =
        VAdd(RivalCar.position, VAdd(VScale(forward, placement.ahead), VScale(left, placement.left)));
    CarPose.travelDirection = CarPose.heading = forward;
    CarPose.sideVectors[0] = CarPose.bodySideVectors[0] = left;
    CarPose.sideVectors[1] = CarPose.bodySideVectors[1] = VScale(left, -1);
    const VECTOR front = VAdd(CarPose.position, VScale(forward, CarSpec.frontAxle));
    CarPose.probePoints[0] = VAdd(front, VScale(left, CarSpec.halfTrack));
    CarPose.probePoints[1] = VSub(front, VScale(left, CarSpec.halfTrack));
    DriveState.velocity = 0;
  }
};

TEST_P(RivalContactTest, ThePlayerCarKeepsItsRideHeightAndItsNextCrossingCounts) {
  const ContactCase& c = GetParam();
  RaceChoice choice;
  choice.course = c.course;
  StartTestRace(choice);
  for (int frame = 0; frame < 2000 && RaceState.raceRunning != 1; ++frame) RunRaceFrames(1);
  ASSERT_EQ(RaceState.raceRunning, 1) << "no GO";
  ASSERT_EQ(PlayerLap.lapCount, 0);

  PlacePlayerCar(c.placement);
  ASSERT_GT(TouchedBodyPolygons(), 0) << "the placement does not reach the computer car's body";
  HeadlessSetKey(KEY_INPUT_X, true);
  for (int frame = 0; frame < 1200 && PlayerLap.lapCount == 0; ++frame) {
    RunRaceFrames(1);
    const float ride = RideHeight();
    ASSERT_GE(ride, kLowestRide) << "frame " << frame;
    ASSERT_LE(ride, kHighestRide) << "frame " << frame;
  }
  EXPECT_EQ(PlayerLap.lapCount, 1) << "the next crossing of the line did not count";
}

std::vector<ContactCase> AllCases() {
  std::vector<ContactCase> cases;
  for (int course : {1, 2})
    for (const Placement& p : kPlacements) cases.push_back({course, p});
  return cases;
}

std::string CaseName(const testing::TestParamInfo<ContactCase>& info) {
  std::string name = "course" + std::to_string(info.param.course) + "_" + info.param.placement.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Placements, RivalContactTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
