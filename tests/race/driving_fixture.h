// The player car's driving records set up by hand on the headless kit, keys held frame by frame,
// and small course models written by the tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "race/steering_drift.h"
#include "records/car_catalogue.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "tests/support/race_harness.h"

namespace drivingtest {

// Car ids of one car per handling class and gearbox.
constexpr int kBalanceFiveGear = 0;  // SPIRIT TypeR, 320 km/h
constexpr int kDynamicFiveGear = 1;  // VELTRANE-X, 322 km/h
constexpr int kMildSixGear = 2;      // Supremacy, 323 km/h

// Stand-in handles: the call record names them even though no model stands behind them.
constexpr int kBody = 9001;
constexpr int kTyres[4] = {9002, 9003, 9004, 9005};
constexpr int kLightOff = 9006;
constexpr int kLightOn = 9007;
constexpr int kLightSlot = 3;

constexpr float kPi = 3.1415927f;

// Copies a catalogue entry into CarSpec as the player car set-up does.
inline void UseCar(int carId) {
  const CarCatalogueEntry& car = CarCatalogue[carId];
  CarSpec = CarSpecRecord{};
  CarSpec.carId = carId;
  CarSpec.handlingType = car.handlingType;
  CarSpec.gearbox = car.gearbox;
  CarSpec.topKmh = car.topKmh;
  CarSpec.steerRate = car.steerRate;
  CarSpec.steerDivThrottle = car.steerDivThrottle;
  CarSpec.steerDivNoThrottle = car.steerDivNoThrottle;
  CarSpec.driftHeadroom = car.driftHeadroom;
  CarSpec.driftRate = car.driftRate;
  CarSpec.counterSteerDiv = car.counterSteerDiv;
  CarSpec.frontAxle = car.frontAxle;
  CarSpec.rearAxle = car.rearAxle;
  CarSpec.halfTrack = car.halfTrack;
  CarSpec.capsuleFront = car.capsuleFront;
  CarSpec.capsuleRear = car.capsuleRear;
  CarSpec.capsuleRadius = car.capsuleRadius;
  CarSpec.tyreScale = car.tyreScale;
}

// Holds exactly these keys and counts them as the race frame does first thing.
inline void HoldKeys(const std::vector<int>& keys) {
  for (int key : {KEY_INPUT_X, KEY_INPUT_Z, KEY_INPUT_LEFT, KEY_INPUT_RIGHT, KEY_INPUT_UP, KEY_INPUT_DOWN}) {
    HeadlessSetKey(key, false);
  }
  for (int key : keys) HeadlessSetKey(key, true);
  UpdateKeyCounts();
}

inline float YawOf(VECTOR v) { return std::atan2(v.x, v.z); }

inline void ExpectVector(VECTOR actual, VECTOR expected, const char* what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The last recorded call of op on handle, or an empty record.
inline kit::KitCall LastCall(const std::string& op, int handle) {
  kit::KitCall last;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == op && call.handle == handle) last = call;
  }
  return last;
}

// A fresh race on a course without models: standing start in TIME ATTACK, the car at the origin
// heading +Z, no keys held.
class DrivingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartTestKit();
    StartCar(kBalanceFiveGear, 1, 0);
  }
  void TearDown() override { StopTestKit(); }

  // The race set-up's share of the driving for this car, course and transmission.
  static void StartCar(int carId, int course, int transmission) {
    UseCar(carId);
    PlayerCarModels = CarModels{};
    PlayerCarModels.body = kBody;
    for (int i = 0; i < 4; ++i) PlayerCarModels.tyres[i] = kTyres[i];
    PlayerCarModels.lightOff = kLightOff;
    PlayerCarModels.lightOn = kLightOn;
    PlayerCarModels.lightSlot = kLightSlot;
    RaceState = RaceStateRecord{};
    RaceState.mode = GAME_MODE_TIME_ATTACK;
    CourseInfo = CourseInfoRecord{};
    CourseInfo.course = course;
    CourseInfo.courseModel = -1;
    RivalCar = RivalCarRecord{};
    RivalCar.models.body = -1;
    RaceSounds = RaceSoundsRecord{};
    RaceSounds.hit = -1;
    HudAssets.pi = 3.141592;
    CarPose = CarPoseRecord{};
    CarPose.travelDirection = VGet(0, 0, 1);
    DriveState = DriveStateRecord{};
    DriveState.transmission = transmission;
    ResetPlayerDrive();
    HoldKeys({});
  }

  // The race running at this velocity in this gear.
  static void RunAt(float velocity, int gear) {
    RaceState.raceRunning = 1;
    RaceState.startHold = 0;
    DriveState.velocity = velocity;
    DriveState.gear = gear;
  }

  // The driving steps of one race frame.
  static void DriveFrame(const std::vector<int>& keys) {
    HoldKeys(keys);
    UpdateEngineAndGears();
    UpdatePlayerCar();
  }
};

// A model of nine frames written to a file of the test's own: for a course, road (0), walls (1)
// and guide walls (8); for the computer car's body, its collision body (4).
struct ModelFixture {
  std::string frames[9];

  // Loaded at its file size.
  int Load(const std::string& suffix = "") const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name() + suffix;
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    const std::string path = ::testing::TempDir() + name + ".mqo";
    std::string text = "Metasequoia Document\nFormat Text Ver 1.0\n\nScene {\n}\n";
    for (int i = 0; i < 9; ++i) text += "Object \"obj" + std::to_string(i) + "\" {\n" + frames[i] + "}\n";
    text += "Eof\n";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    return MV1LoadModel(path.c_str());
  }
};

// The body of one object: triangles given corner by corner, in the order that sets their normals
// (normalise((P1 - P0) x (P2 - P0))).
inline std::string Triangles(const std::vector<VECTOR>& corners) {
  char line[128];
  std::string text = "\tvertex " + std::to_string(corners.size()) + " {\n";
  for (const VECTOR& v : corners) {
    std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", v.x, v.y, v.z);
    text += line;
  }
  text += "\t}\n\tface " + std::to_string(corners.size() / 3) + " {\n";
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    std::snprintf(line, sizeof line, "\t\t3 V(%zu %zu %zu)\n", i, i + 1, i + 2);
    text += line;
  }
  return text + "\t}\n";
}

// A road through height y at the origin, rising slopeX per unit of x and slopeZ per unit of z: one
// big triangle with its normal up, covering the square of half size `half` around the origin.
inline std::string Road(float y, float slopeX = 0, float slopeZ = 0, float half = 2000) {
  auto corner = [&](float x, float z) { return VGet(x, y + slopeX * x + slopeZ * z, z); };
  return Triangles({corner(-half, -half), corner(-half, 3 * half), corner(3 * half, -half)});
}

}  // namespace drivingtest
