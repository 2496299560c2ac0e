// A small course of marker floors on a line, the race records set as at GO, and the race frame's
// counting steps in their order on a scripted clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/headless.h"
#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/player_car_setup.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_endings.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"
#include "tests/kit/mqo_fixture.h"
#include "tests/support/race_harness.h"

namespace laptest {

// Where a car can stand on the test course, by a letter: '-' on no marker, 'A' zone A, 'B' zone
// B, 'X' both zones, '1' to '4' a checkpoint, '+' checkpoints 1 and 2 at once.
inline VECTOR Spot(char where) {
  float x = 500;
  switch (where) {
    case 'A': x = -50; break;
    case 'X': x = 0; break;
    case 'B': x = 50; break;
    case '1': x = 1000; break;
    case '+': x = 1045; break;
    case '2': x = 1100; break;
    case '3': x = 3000; break;
    case '4': x = 4000; break;
    default: break;
  }
  return VGet(x, 10, 0);
}

// Frames in the course's order: road, walls, zone A, zone B, checkpoints 1 to 4, guide walls. Each
// marker is a floor across the line from x0 to x1; the zones overlap at x 0, checkpoints 1 and 2
// at x 1045.
inline std::string CourseText() {
  mqotest::MqoText text;
  const auto strip = [&](const char* name, float x0, float x1) {
    text.Object(name, {{x0, 0, -50}, {x0, 0, 50}, {x1, 0, 50}, {x1, 0, -50}}, {"4 V(0 1 2 3)"});
  };
  strip("road", 9000, 9100);
  strip("walls", 9200, 9300);
  strip("zoneA", -100, 10);
  strip("zoneB", -10, 100);
  strip("checkpoint1", 950, 1050);
  strip("checkpoint2", 1040, 1150);
  strip("checkpoint3", 2950, 3050);
  strip("checkpoint4", 3950, 4050);
  strip("guide", 9400, 9500);
  return text.Text();
}

constexpr int RaceStartMs = 100000;
constexpr int FrameMs = 10;
constexpr int MusicHandle = 901, EngineHandle = 902, BrakeHandle = 903, SquealHandle = 904;
constexpr int BodyHandle = 911, LightSlot = 1, LightOff = 912, LightOn = 913;

constexpr int GroupLaps[3] = {5, 4, 2};
constexpr int GroupExtension[3] = {14, 12, 20};

// Each test runs in an empty folder of its own, so the save file and the course stay its own.
class LapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    folder_ = home_ / ("laps-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    StartTestKit();
    CourseInfo = CourseInfoRecord{};
    CourseInfo.courseModel = MV1LoadModel(mqotest::WriteFile("course.mqo", CourseText()).c_str());
    ASSERT_NE(CourseInfo.courseModel, -1);
    SetCourse(0);
    StartRace(GAME_MODE_TIME_ATTACK);
  }
  void TearDown() override {
    StopTestKit();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
  }

  static void SetCourse(int course) {
    CourseInfo.course = course;
    CourseInfo.laps = GroupLaps[course % 3];
    CourseInfo.extensionSeconds = GroupExtension[course % 3];
    CourseInfo.timeBudget = 50;
    CourseInfo.extensionLatch = 0;
  }

  // The records as the set-up and GO leave them, the player standing on zone A.
  static void StartRace(int mode) {
    PlayerLap = LapState{};
    RivalCar.lap = LapState{};
    RaceState = RaceStateRecord{};
    RaceState.mode = mode;
    RaceState.raceRunning = 1;
    RaceState.bannerX = 640;
    RaceClock = RaceClockRecord{};
    RaceClock.raceStart = RaceStartMs;
    DriveState = DriveStateRecord{};
    CarPose = CarPoseRecord{};
    CarPose.position = Spot('A');
    RivalCar.position = Spot('-');
    RaceSounds = RaceSoundsRecord{};
    RaceSounds.music = MusicHandle;
    RaceSounds.engine = EngineHandle;
    RaceSounds.brake = BrakeHandle;
    RaceSounds.squeal = SquealHandle;
    PlayerCarModels = CarModels{};
    PlayerCarModels.body = BodyHandle;
    PlayerCarModels.lightSlot = LightSlot;
    PlayerCarModels.lightOff = LightOff;
    PlayerCarModels.lightOn = LightOn;
    for (uint32_t& count : KeyHoldCounts) count = 0;
    HeadlessSetNow(RaceStartMs);
  }

  // The counting steps of one race frame in their order, 10 ms after the last.
  static void RunFrame() {
    HeadlessAdvanceClock(FrameMs);
    if (RaceState.raceOutPhase == RACE_OUT_NONE) UpdatePlayerLap();
    UpdateRaceOutSequence();
    if (RaceState.mode == GAME_MODE_VS_BATTLE) UpdateRivalLap();
    UpdateRaceClocks();
    UpdateTimeLeft();
  }

  // One lap-step per letter of path, with the player standing on each spot in turn.
  static void DrivePlayer(const std::string& path) {
    for (char where : path) {
      CarPose.position = Spot(where);
      UpdatePlayerLap();
    }
  }

 private:
  std::filesystem::path home_;
  std::filesystem::path folder_;
};

}  // namespace laptest
