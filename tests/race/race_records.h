// A started headless kit and the race's records as a fresh race leaves them, with the quarter-turn
// matrices in place; each test sets the fields its step reads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/race_camera.h"
#include "race/race_scene.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/key_counts.h"
#include "tests/support/race_harness.h"

class RaceRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartTestKit();
    RaceState = RaceStateRecord{};
    CarPose = CarPoseRecord{};
    DriveState = DriveStateRecord{};
    RivalCar = RivalCarRecord{};
    CourseInfo = CourseInfoRecord{};
    PlayerLap = LapState{};
    RaceCamera = RaceCameraRecord{};
    RaceScene = RaceSceneRecord{};
    std::memset(KeyHoldCounts, 0, sizeof KeyHoldCounts);
    QuarterTurnLeft = MGetRotY(-1.57079633f);
    QuarterTurnRight = MGetRotY(1.57079633f);
    HeadlessClearCalls();
  }
  void TearDown() override { StopTestKit(); }

  static std::vector<kit::KitCall> CallsOf(const std::string& op) {
    std::vector<kit::KitCall> calls;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == op) calls.push_back(call);
    }
    return calls;
  }
};

inline void ExpectNear(VECTOR actual, VECTOR expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The first three floats of a call: a position or rotation.
inline VECTOR CallVector(const kit::KitCall& call, int first = 0) {
  return VGet(call.f[first], call.f[first + 1], call.f[first + 2]);
}
