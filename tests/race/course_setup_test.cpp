/*
 * Runs StartTestRace for each of the six courses in kCourses and checks both cars' start
 * positions, the music track, the fog and light calls, laps, time budget, loaded model files and
 * scale, and the order of collision set-ups. RaceSetUpTest and the LoadedFile, ModelScale and
 * CountKitCalls helpers come from the set-up support header. Fog and light calls are turned into
 * text so that a whole course's settings compare in one expectation. A last test runs LoadCourse
 * on a course number past the table.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/race_sound.h"
#include "race/rival_car_setup.h"
#include "tests/race/setup_support.h"

namespace {

struct CourseCase {
  const char* name;
  int course;
  const char* courseFile;
  const char* skyFile;
  bool fog;
  int fogColour[3];
  int light;
  VECTOR lightDirection;
  float specularRed;
  int laps;
  int extensionSeconds;
  VECTOR playerStart;
  VECTOR rivalStart;
  float rivalVelocity;
  int defaultTrack;
};

// Each reverse course mirrors its forward course's start x; only the beginner pair gives the rival
// a starting velocity of 40, and only expertReverse sets a specular red.
const CourseCase kCourses[] = {
    {"beginner", 0, "Model\\beginner.mqo", "Model\\beginsky.mqo", false, {}, FALSE, {0, -1, 0}, 0.0f, 5, 14,
     {0, -50, -13300}, {-300, -50, -12800}, 40.0f, 0},
    {"advance", 1, "Model\\advance.mqo", "Model\\sky.mqo", true, {255, 255, 255}, TRUE, {-1, -1, 0}, 0.0f, 4, 12,
     {-17000, 2955, 2500}, {-17200, 2955, 2500}, 0.0f, 2},
    {"expert", 2, "Model\\expert.mqo", "Model\\expertsky.mqo", false, {}, TRUE, {0, -1, -1}, 0.0f, 2, 20,
     {-22000, 291, -2500}, {-22200, 291, -2500}, 0.0f, 4},
    {"beginnerReverse", 3, "Model\\beginnerRev.mqo", "Model\\beginsky.mqo", true, {0, 0, 0}, FALSE, {0, -1, 0}, 0.0f,
     5, 14, {0, -50, -13300}, {300, -50, -12800}, 40.0f, 1},
    {"advanceReverse", 4, "Model\\advanceRev.mqo", "Model\\sky.mqo", false, {}, TRUE, {-1, -1, 0}, 0.0f, 4, 12,
     {17000, 2955, 2500}, {17200, 2955, 2500}, 0.0f, 3},
    {"expertReverse", 5, "Model\\expertRev.mqo", "Model\\expertskyRev.mqo", false, {}, TRUE, {0, -1, -1}, 0.5f, 2,
     20, {22000, 291, -2500}, {22200, 291, -2500}, 0.0f, 5},
};

// gtest prints a failing parameter through PrintTo, so failures show the case name.
void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

class CourseSetUp : public RaceSetUpTest, public testing::WithParamInterface<CourseCase> {
 protected:
  void StartOn(int course) {
    RaceChoice choice;
    choice.course = course;
    StartTestRace(choice);
  }
};

TEST_P(CourseSetUp, StartsBothCarsBesideEachOtherAndPicksTheCoursesMusic) {
  const CourseCase& c = GetParam();
  // Set to -1 first so that the check proves StartTestRace chose the track.
  RaceSounds.musicTrack = -1;
  StartOn(c.course);
  ExpectVector(CarPose.position, c.playerStart);
  ExpectVector(CarPose.travelDirection, VGet(0.0f, 0.0f, 1.0f));
  ExpectVector(RivalCar.position, c.rivalStart);
  EXPECT_FLOAT_EQ(RivalCar.velocity, c.rivalVelocity);
  EXPECT_EQ(RaceSounds.musicTrack, c.defaultTrack);
}

// Fog and light calls as text, so that a whole course's settings compare at once.
std::vector<std::string> FogAndLight() {
  std::vector<std::string> calls;
  for (const kit::KitCall& call : HeadlessCalls()) {
    const std::string& op = call.op;
    if (op == "SetFogEnable" || op == "SetLightEnable") {
      calls.push_back(op + " " + std::to_string(call.i[0]));
    } else if (op == "SetFogColor") {
      calls.push_back(op + " " + std::to_string(call.i[0]) + " " + std::to_string(call.i[1]) + " " +
                      std::to_string(call.i[2]));
    } else if (op == "SetFogStartEnd" || op == "SetLightDirection" || op == "SetLightSpcColor") {
      std::string text = op;
      // The float arguments per op: 2 for the fog range, 3 for the direction, 4 for the specular
      // colour, each printed by std::to_string with six decimals, as the expected strings are
      // built.
      for (int n = 0; n < (op == "SetFogStartEnd" ? 2 : op == "SetLightDirection" ? 3 : 4); ++n) {
        text += " " + std::to_string(call.f[n]);
      }
      calls.push_back(text);
    }
  }
  return calls;
}

TEST_P(CourseSetUp, SetsItsFogLightLapsAndBudgetAndPreparesTheCollisionData) {
  const CourseCase& c = GetParam();
  // Set beforehand so the checks below see StartTestRace reset the budget to 50 and the latch to
  // 0.
  CourseInfo.timeBudget = 7;
  CourseInfo.extensionLatch = 1;
  StartOn(c.course);

  // Expected call order: fog switch, then the fixed fog range and the colour only on fogged
  // courses, then specular colour, light switch and light direction.
  std::vector<std::string> expected = {std::string("SetFogEnable ") + (c.fog ? "1" : "0")};
  if (c.fog) {
    expected.push_back("SetFogStartEnd 2000.000000 15000.000000");
    expected.push_back("SetFogColor " + std::to_string(c.fogColour[0]) + " " + std::to_string(c.fogColour[1]) + " " +
                       std::to_string(c.fogColour[2]));
  }
  expected.push_back("SetLightSpcColor " + std::to_string(c.specularRed) + " 0.000000 0.000000 0.000000");
  expected.push_back("SetLightEnable " + std::to_string(c.light));
  expected.push_back("SetLightDirection " + std::to_string(c.lightDirection.x) + " " +
                     std::to_string(c.lightDirection.y) + " " + std::to_string(c.lightDirection.z));
  EXPECT_EQ(FogAndLight(), expected);

  EXPECT_EQ(CourseInfo.laps, c.laps);
  EXPECT_EQ(CourseInfo.timeBudget, 50);
  EXPECT_EQ(CourseInfo.extensionSeconds, c.extensionSeconds);
  EXPECT_EQ(CourseInfo.extensionLatch, 0);

  EXPECT_EQ(LoadedFile(CourseInfo.courseModel), c.courseFile);
  EXPECT_EQ(LoadedFile(CourseInfo.skyModel), c.skyFile);
  // Both models load to positive handles and are scaled by 45 on every axis.
  for (int model : {CourseInfo.courseModel, CourseInfo.skyModel}) {
    EXPECT_GT(model, 0);
    ExpectVector(ModelScale(model), VGet(45.0f, 45.0f, 45.0f));
  }
  std::vector<std::pair<int, int>> collisionSetUps;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "MV1SetupCollInfo") collisionSetUps.emplace_back(call.handle, call.i[0]);
  }
  // Exactly two set-ups in this order: the whole course model, frame -1, then frame 4 of the
  // rival's body.
  const std::vector<std::pair<int, int>> wholeCourseThenRivalBody = {{CourseInfo.courseModel, -1},
                                                                     {RivalCar.models.body, 4}};
  EXPECT_EQ(collisionSetUps, wholeCourseThenRivalBody);
}

// Names each instance by its case name rather than an index.
INSTANTIATE_TEST_SUITE_P(Courses, CourseSetUp, testing::ValuesIn(kCourses),
                         [](const testing::TestParamInfo<CourseCase>& info) { return info.param.name; });

using CourseOutsideTheTable = RaceSetUpTest;

TEST_F(CourseOutsideTheTable, LoadsNothingAndKeepsLapsAndBudget) {
  // Course 6 lies past the table's last entry, 5; no model loads, and the laps, budget, extension
  // and latch given here survive LoadCourse untouched.
  CourseInfo = CourseInfoRecord{6, 0, 0, 3, 41, 12, 1};
  LoadCourse();
  EXPECT_EQ(CountKitCalls("MV1LoadModel"), 0);
  EXPECT_EQ(CourseInfo.laps, 3);
  EXPECT_EQ(CourseInfo.timeBudget, 41);
  EXPECT_EQ(CourseInfo.extensionSeconds, 12);
  EXPECT_EQ(CourseInfo.extensionLatch, 1);
}

}  // namespace
