#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "race/race_frame.h"
#include "tests/race/lap_fixture.h"

namespace {

using laptest::LapTest;
using laptest::Spot;

// (frame, value) at each frame whose end changed the value.
using Timeline = std::vector<std::pair<int, int>>;

struct FrameCounts {
  int brake = 0, squeal = 0, music = 0, engine = 0, lightOn = 0, lightOff = 0;
};

FrameCounts CountFrameCalls() {
  FrameCounts counts;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "StopSoundMem") {
      counts.brake += call.handle == laptest::BrakeHandle;
      counts.squeal += call.handle == laptest::SquealHandle;
      counts.music += call.handle == laptest::MusicHandle;
      counts.engine += call.handle == laptest::EngineHandle;
    }
    if (call.op == "MV1SetTextureGraphHandle" && call.handle == laptest::BodyHandle && call.i[0] == laptest::LightSlot &&
        call.i[2] == FALSE) {
      counts.lightOn += call.i[1] == laptest::LightOn;
      counts.lightOff += call.i[1] == laptest::LightOff;
    }
  }
  return counts;
}

class EndingTest : public LapTest {
 protected:
  // Frames from 0 until the race ends; beforeFrame may set keys or move the clock, afterFrame
  // looks at the frame. Records the end phase and the save state as they change.
  template <typename Before, typename After>
  void RunToTheEnd(Before beforeFrame, After afterFrame) {
    int phase = GetRaceEndPhase(), saveState = RaceState.saveState;
    for (int frame = 0; frame < 3000 && GetRaceEndPhase() < 6; ++frame) {
      beforeFrame(frame);
      HeadlessClearCalls();
      RunFrame();
      afterFrame(frame);
      if (GetRaceEndPhase() != phase) phases.emplace_back(frame, phase = GetRaceEndPhase());
      if (RaceState.saveState != saveState) saves.emplace_back(frame, saveState = RaceState.saveState);
    }
  }

  // The player one crossing short of the finish, seen by the clocks once on zone A; frame 0 then
  // crosses the line.
  void ReadyToFinish(int mode, int course) {
    SetCourse(course);
    StartRace(mode);
    PlayerLap.lapCount = CourseInfo.laps;
    RunFrame();
    CarPose.position = Spot('B');
  }

  Timeline phases, saves;
};

// The finish sequence's phases on a 10 ms frame: the banner leaves at 5 s, the result waits for X
// from 9.5 s, the closing banner leaves 5 s after the press.
TEST_F(EndingTest, TheFinishSequenceStepsToTheEndOnItsTimers) {
  const struct {
    const char* name;
    int xFrom;      // X held from this frame on
    int stallAt;    // the clock jumps 10 s before this frame (-1: never)
    Timeline phases;
    int savedAt;
    int bannerAt70;
  } cases[] = {
      {"X pressed at 12 s", 1200, -1, {{0, 1}, {500, 2}, {508, 3}, {1200, 4}, {1701, 5}, {1709, 6}}, 1200, 220},
      {"X held all along moves on at 9.5 s", 0, -1, {{0, 1}, {500, 2}, {508, 3}, {951, 4}, {1452, 5}, {1460, 6}}, 951,
       220},
      // The timers are read a frame late; past 9.5 s the win is entered while the banner still
      // leaves, and phase 3 passes within the frame it is reached.
      {"a stall past 9.5 s with X held", 0, 20, {{0, 1}, {21, 2}, {28, 4}, {529, 5}, {537, 6}}, 21, 248},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSaveData();
    ReadyToFinish(GAME_MODE_VS_BATTLE, 1);
    phases.clear();
    saves.clear();
    DriveState.velocity = 22;
    DriveState.driftLeft = 1;
    int closingFrom = 0;
    RunToTheEnd(
        [&](int frame) {
          KeyHoldCounts[KEY_INPUT_X] = frame >= c.xFrom ? frame - c.xFrom + 1 : 0;
          if (frame == c.stallAt) HeadlessAdvanceClock(10000);
        },
        [&](int frame) {
          const FrameCounts calls = CountFrameCalls();
          EXPECT_EQ(RaceState.raceRunning, 0);
          EXPECT_EQ(RaceState.raceOver, 1);
          EXPECT_EQ(RaceState.playerFinished, 1);
          EXPECT_EQ(calls.brake, 1);
          EXPECT_EQ(calls.squeal, 1);
          if (RaceState.finishPhase >= FINISH_CLOSING_IN && closingFrom == 0) closingFrom = frame;
          const int stops = closingFrom == 0 ? 0 : (frame == closingFrom ? 2 : 1);
          EXPECT_EQ(calls.music, stops) << "frame " << frame;
          EXPECT_EQ(calls.engine, stops) << "frame " << frame;
          EXPECT_GE(RaceState.bannerX, 220);
          // In by 30 a frame to 280 and the first 1-pixel step in frame 11, at rest from frame 70.
          const std::pair<int, int> bannerAt[] = {{0, 610}, {11, 279}, {70, c.bannerAt70}};
          for (const auto& at : bannerAt) {
            if (frame == at.first) {
              EXPECT_EQ(RaceState.bannerX, at.second) << "frame " << frame;
            }
          }
          // Coasting from 22: 21.2, then 20.4, then held at 20 with the drift ended.
          const float velocityAt[] = {21.2f, 20.4f, 20.0f};
          if (frame < 3) {
            EXPECT_FLOAT_EQ(DriveState.velocity, velocityAt[frame]);
            EXPECT_EQ(DriveState.driftLeft, frame < 2 ? 1 : 0);
          }
        });
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(saves, (Timeline{{c.savedAt, 2}}));
    EXPECT_EQ(SaveData.winCount, 1);
    EXPECT_EQ(RaceClock.closingStamp, laptest::RaceStartMs + 20 + 10 * closingFrom + (c.stallAt >= 0 ? 10000 : 0));
    EXPECT_FLOAT_EQ(DriveState.velocity, 20.0f);
  }
}

TEST_F(EndingTest, TheFinishCameraLooksBackFromAheadLeftOrRightByDirection) {
  for (int course = 0; course < 6; ++course) {
    SCOPED_TRACE("course " + std::to_string(course));
    ReadyToFinish(GAME_MODE_TIME_ATTACK, course);
    CarPose.position = VGet(50, 5, 200);
    CarPose.travelDirection = VGet(0.6f, 0, 0.8f);
    CarPose.sideVectors[0] = VGet(-0.8f, 0, 0.6f);
    CarPose.sideVectors[1] = VGet(0.8f, 0, -0.6f);
    RaceState.finishPhase = FINISH_BANNER_IN;
    HeadlessClearCalls();
    UpdateFinishSequence();
    const float side = course < 3 ? -1.0f : 1.0f;
    const VECTOR eye = VGet(50 + 120 + side * 56, 45, 200 + 160 - side * 42);
    const float expected[6] = {eye.x, eye.y, eye.z, 50, 55, 200};
    const float got[6] = {RaceCamera.eye.x, RaceCamera.eye.y, RaceCamera.eye.z,
                          RaceCamera.target.x, RaceCamera.target.y, RaceCamera.target.z};
    ASSERT_EQ(CountKitCalls("SetCameraPositionAndTarget_UpVecY"), 1);
    const kit::KitCall& call = HeadlessCalls().back();
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(got[i], expected[i], 1e-3) << i;
      EXPECT_NEAR(call.f[i], expected[i], 1e-3) << i;
    }
  }
}

// Time up and the computer car's win: the car stops, the banner passes at 5 s, the race is over
// and the closing banner leaves at 10 s. X does nothing; Z lights the brake lights.
TEST_F(EndingTest, TheRaceOutSequenceStepsToTheEndOnItsTimers) {
  const struct {
    const char* name;
    int mode;
    float velocity;
    Timeline phases;
  } cases[] = {
      {"time up while rolling", GAME_MODE_TIME_ATTACK, 2.0f,
       {{99, 1}, {102, 2}, {600, 3}, {608, 4}, {1100, 5}, {1108, 6}}},
      {"the computer car wins, the player standing", GAME_MODE_VS_BATTLE, 0.0f,
       {{50, 1}, {51, 2}, {550, 3}, {558, 4}, {1050, 5}, {1058, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRace(c.mode);
    CourseInfo.timeBudget = c.mode == GAME_MODE_TIME_ATTACK ? 1 : 50;
    DriveState.velocity = c.velocity;
    DriveState.driftRight = 1;
    CarPose.position = Spot('-');
    RivalCar.lap.lapCount = CourseInfo.laps;
    RivalCar.position = Spot('A');
    phases.clear();
    saves.clear();
    int startedAt = -1, overFrom = -1;
    RunToTheEnd(
        [&](int frame) {
          KeyHoldCounts[KEY_INPUT_X] = 5;
          KeyHoldCounts[KEY_INPUT_Z] = frame % 2;
          if (frame == 50) RivalCar.position = Spot('B');
        },
        [&](int frame) {
          const FrameCounts calls = CountFrameCalls();
          if (startedAt < 0 && RaceState.raceOutPhase > 0) startedAt = frame;
          if (overFrom < 0 && RaceState.raceOver) overFrom = frame;
          const bool running = startedAt >= 0 && frame > startedAt;
          EXPECT_EQ(calls.lightOn, running && frame % 2 ? 1 : 0) << "frame " << frame;
          EXPECT_EQ(calls.lightOff, running && frame % 2 == 0 ? 1 : 0) << "frame " << frame;
          EXPECT_EQ(RaceState.raceRunning, running ? 0 : 1);
          const int stops = overFrom < 0 ? 0 : (frame == overFrom ? 2 : 1);
          EXPECT_EQ(calls.music, stops) << "frame " << frame;
          EXPECT_EQ(calls.engine, stops) << "frame " << frame;
          EXPECT_EQ(calls.brake, 0);
          EXPECT_GE(RaceState.bannerX, 220);
        });
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(overFrom, c.phases[3].first) << "the race is over from phase 4";
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(RaceState.finishPhase, FINISH_NONE);
    EXPECT_EQ(SaveData.winCount, 0);
    EXPECT_EQ(DriveState.velocity, 0.0f);
    EXPECT_EQ(DriveState.driftRight, 0);
    EXPECT_FALSE(std::filesystem::exists(SaveFileName));
  }
}

SaveDataRecord SaveFileContents() {
  const SaveDataRecord inMemory = SaveData;
  LoadSaveData();
  const SaveDataRecord onDisk = SaveData;
  SaveData = inMemory;
  return onDisk;
}

// The X press after the finish enters a VS BATTLE win with its unlocks, or a TIME ATTACK total
// below the course's record with its section times, and writes the file.
TEST_F(EndingTest, AWinOrANewRecordIsEnteredAndWrittenOnce) {
  const struct {
    const char* name;
    int mode, course, winsBefore;
    int recordAgainstTotal;  // the course record minus the race's total
    bool saved;
  } cases[] = {
      {"the 5th win", GAME_MODE_VS_BATTLE, 0, 4, 0, true},
      {"the 100th win", GAME_MODE_VS_BATTLE, 5, 99, 0, true},
      {"a new record on the advance reverse course", GAME_MODE_TIME_ATTACK, 4, 7, 1, true},
      {"a new record on the beginner course", GAME_MODE_TIME_ATTACK, 0, 7, 50000, true},
      {"equal to the record", GAME_MODE_TIME_ATTACK, 2, 7, 0, false},
      {"slower than the record", GAME_MODE_TIME_ATTACK, 1, 7, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(SaveFileName);
    ResetSaveData();
    SaveData.winCount = c.winsBefore;
    ReadyToFinish(c.mode, c.course);
    for (int slot = 0; slot < 12; ++slot) RaceClock.sectionTimes[slot] = 60000 + slot;
    const int total = RaceClock.totalTime;
    CourseRecord& record = SaveData.courseRecords[c.course];
    record.bestTotal = total + c.recordAgainstTotal;
    SaveDataRecord expected = SaveData;
    if (c.mode == GAME_MODE_VS_BATTLE) {
      ++expected.winCount;
      const SaveDataRecord before = SaveData;
      SaveData = expected;
      ApplyUnlockRules();
      expected = SaveData;
      SaveData = before;
    } else if (c.saved) {
      CourseRecord& newRecord = expected.courseRecords[c.course];
      newRecord.bestTotal = total;
      for (int slot = 0; slot < CourseSectionSlots[c.course]; ++slot) newRecord.sectionTimes[slot] = 60000 + slot;
    }

    RunToTheEnd([](int) { KeyHoldCounts[KEY_INPUT_X] = 1; }, [](int) {});
    EXPECT_EQ(RaceState.finishPhase, FINISH_RACE_ENDS);
    EXPECT_EQ(RaceState.saveState, c.saved ? 2 : 0);
    EXPECT_EQ(std::memcmp(&SaveData, &expected, sizeof expected), 0);
    EXPECT_EQ(std::filesystem::exists(SaveFileName), c.saved);
    if (c.saved) {
      const SaveDataRecord onDisk = SaveFileContents();
      EXPECT_EQ(std::memcmp(&expected, &onDisk, sizeof expected), 0);
    }
  }
  EXPECT_EQ(SaveData.courseRecords[0].sectionTimes[10], 0) << "the beginner course keeps 10 sections";
}

// An edited file at the top of every word: the next win and the next record overflow nothing, and
// the count written stays at the most the game keeps.
TEST_F(EndingTest, AnEditedSaveAtTheTopOfEveryWordTakesAWinAndARecord) {
  for (const int mode : {GAME_MODE_VS_BATTLE, GAME_MODE_TIME_ATTACK}) {
    SCOPED_TRACE(mode == GAME_MODE_VS_BATTLE ? "VS BATTLE" : "TIME ATTACK");
    {
      std::FILE* file = std::fopen(SaveFileName, "wb");
      ASSERT_NE(file, nullptr);
      for (int word = 0; word < 77; ++word) std::fwrite("\xff\xff\xff\x7f", 1, 4, file);
      std::fclose(file);
    }
    testing::internal::CaptureStderr();
    LoadSaveData();
    testing::internal::GetCapturedStderr();
    ReadyToFinish(mode, 1);
    RunToTheEnd([](int) { KeyHoldCounts[KEY_INPUT_X] = 1; }, [](int) {});
    EXPECT_EQ(RaceState.saveState, 2);
    const SaveDataRecord onDisk = SaveFileContents();
    EXPECT_EQ(onDisk.winCount, 999999);
    if (mode == GAME_MODE_TIME_ATTACK) {
      EXPECT_EQ(onDisk.courseRecords[1].bestTotal, RaceClock.totalTime);
    }
  }
}

// The saved message is shown only for progress that reached the file: a failed write leaves the
// change pending and tries again in the following frames.
TEST_F(EndingTest, AFailedWriteIsRetriedAndTheWinCountedOnce) {
  std::filesystem::create_directories(std::string(SaveFileName) + "/taken");
  ReadyToFinish(GAME_MODE_VS_BATTLE, 2);
  testing::internal::CaptureStderr();
  RunToTheEnd(
      [](int frame) {
        KeyHoldCounts[KEY_INPUT_X] = frame >= 951 ? 1 : 0;
        if (frame == 1000) std::filesystem::remove_all(SaveFileName);
      },
      [](int) {});
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(saves, (Timeline{{951, 1}, {1000, 2}}));
  EXPECT_EQ(phases.back(), (std::pair<int, int>{1460, 6}));
  EXPECT_EQ(SaveData.winCount, 1);
  EXPECT_EQ(SaveFileContents().winCount, 1);
  EXPECT_NE(diagnostics.find(SaveFileName), std::string::npos);
}

}  // namespace
