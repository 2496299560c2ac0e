/*
 * Runs single race frames through RunRaceFrame and checks the steps it takes against a recorded
 * list of step names. The checks cover the order of the steps, which of them are gated by mode and
 * race-out phase, and when key counts and clocks are read. Actions registered with OnStep run when
 * their named step is reached, so a test can read or change shared state partway through a frame.
 * The fixture builds on the pacer fixture, so the pacer's Sleep appears in the recorded list among
 * the race steps. SetUp and TearDown both clear the registered actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "race/race_frame.h"
#include "race/race_state.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "tests/race/pacer_fixture.h"
#include "tests/race/recording_steps.h"

namespace {

class FrameOrderTest : public PacerTest {
 protected:
  void SetUp() override {
    PacerTest::SetUp();
    ClearStepActions();
    // A fresh RaceState in VS BATTLE with no finish or race-out phase, so every gated step runs
    // unless a test changes it.
    RaceState = RaceStateRecord{};
    RaceState.mode = GAME_MODE_VS_BATTLE;
  }
  void TearDown() override {
    // The actions capture test locals by reference, so they must be gone before those locals go
    // out of scope.
    ClearStepActions();
    PacerTest::TearDown();
  }

  static std::vector<std::string> RunOneFrame() {
    // Clearing the calls first keeps earlier frames out of the returned list.
    HeadlessClearCalls();
    RunRaceFrame();
    return RecordedFrame();
  }
};

// Only says whether the step ran; how often it ran and where are not checked.
bool Ran(const std::vector<std::string>& frame, const std::string& step) {
  return std::find(frame.begin(), frame.end(), step) != frame.end();
}

TEST_F(FrameOrderTest, EveryStepRunsOnceInTheFixedOrder) {
  // Mid-cycle, so the pacing shows as a Sleep.
  FramePacer.frameIndex = 1;
  // With the cycle anchored now, frame 1's slot is still ahead, so the pacer has to wait.
  FramePacer.cycleStart = GetNowCount();
  FramePacer.lastStamp = GetNowCount();
  const std::vector<std::string> expected = {
      "ClearDrawScreen", "UpdateIntroCamera", "UpdateEngineAndGears", "UpdatePlayerCar",
      "UpdatePlayerLap", "UpdateRaceOutSequence", "UpdateRivalCar", "UpdateRivalLap",
      "UpdateRaceCamera", "DrawRaceScene", "Sleep", "UpdateRaceClocks", "UpdateRaceSounds",
      "DrawMeterAndMap", "DrawRaceHud", "UpdateStartCountdown", "ScreenFlip",
  };
  // Whole-list equality checks each step's position and that it runs exactly once.
  EXPECT_EQ(RunOneFrame(), expected);
}

TEST_F(FrameOrderTest, KeyCountsAreUpdatedBeforeTheFirstStep) {
  // All counts start at zero, so a single frame of holding X must read 1 if the counts were
  // updated before the camera step.
  for (auto& count : KeyHoldCounts) count = 0;
  HeadlessSetKey(KEY_INPUT_X, true);
  uint32_t seenByCamera = 0;
  OnStep("UpdateIntroCamera", [&] { seenByCamera = KeyHoldCounts[KEY_INPUT_X]; });
  RunOneFrame();
  EXPECT_EQ(seenByCamera, 1u);
}

TEST_F(FrameOrderTest, ClocksAndLaterStepsSeeTheMomentTheFrameIsReleased) {
  FramePacer.frameIndex = 3;
  FramePacer.cycleStart = GetNowCount();
  FramePacer.lastStamp = GetNowCount();
  // Frame 3's slot: 3 * 1000 / 60 = 50 ms after the cycle start.
  const int slot = GetNowCount() + 50;
  int clockAtScene = 0;
  int clockAtClocks = 0;
  OnStep("DrawRaceScene", [&] { clockAtScene = GetNowCount(); });
  OnStep("UpdateRaceClocks", [&] { clockAtClocks = GetNowCount(); });
  RunOneFrame();
  EXPECT_LT(clockAtScene, slot);
  EXPECT_EQ(clockAtClocks, slot);
}

TEST_F(FrameOrderTest, GatedStepsFollowModeAndRaceOutPhase) {
  const struct {
    int mode, finishPhase, raceOutPhase;
    bool lap, rival, sounds;
  } cases[] = {
      {GAME_MODE_VS_BATTLE, 0, 0, true, true, true},
      {GAME_MODE_TIME_ATTACK, 0, 0, true, false, true},
      {GAME_MODE_VS_BATTLE, 3, 0, true, true, true},  // the finish sequence runs inside the lap step
      {GAME_MODE_VS_BATTLE, 0, 1, false, true, true},
      {GAME_MODE_TIME_ATTACK, 0, 3, false, false, true},
      {GAME_MODE_VS_BATTLE, 0, 4, false, true, false},
      {GAME_MODE_TIME_ATTACK, 0, 5, false, false, false},
      {GAME_MODE_VS_BATTLE, 0, 6, false, true, false},
  };
  // The cases share the fixture state, so each one sets all three fields it depends on.
  for (const auto& c : cases) {
    RaceState.mode = c.mode;
    RaceState.finishPhase = c.finishPhase;
    RaceState.raceOutPhase = c.raceOutPhase;
    const std::vector<std::string> frame = RunOneFrame();
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", finish " + std::to_string(c.finishPhase) +
                 ", race-out " + std::to_string(c.raceOutPhase));
    EXPECT_EQ(Ran(frame, "UpdatePlayerLap"), c.lap);
    EXPECT_EQ(Ran(frame, "UpdateRivalCar"), c.rival);
    EXPECT_EQ(Ran(frame, "UpdateRivalLap"), c.rival);
    EXPECT_EQ(Ran(frame, "UpdateRaceSounds"), c.sounds);
    // Never gated.
    EXPECT_TRUE(Ran(frame, "UpdateRaceOutSequence"));
    EXPECT_TRUE(Ran(frame, "DrawRaceHud"));
    EXPECT_TRUE(Ran(frame, "UpdateStartCountdown"));
  }
}

TEST_F(FrameOrderTest, ATimeUpFoundByTheDisplayStopsTheLapsFromTheNextFrame) {
  // The HUD step comes after the lap step, so the phase it sets only gates the laps from the next
  // frame on.
  OnStep("DrawRaceHud", [] { RaceState.raceOutPhase = RACE_OUT_SLOWING; });
  EXPECT_TRUE(Ran(RunOneFrame(), "UpdatePlayerLap"));
  const std::vector<std::string> next = RunOneFrame();
  EXPECT_FALSE(Ran(next, "UpdatePlayerLap"));
  EXPECT_TRUE(Ran(next, "UpdateRaceOutSequence"));
}

TEST_F(FrameOrderTest, ARaceOutThatReachesPhaseFourInTheFrameSilencesItsSounds) {
  // Race-out runs before the sounds step, so the phase it reaches is the one the sounds gate reads
  // in the same frame.
  OnStep("UpdateRaceOutSequence", [] { RaceState.raceOutPhase = RACE_OUT_CLOSING_IN; });
  RaceState.raceOutPhase = RACE_OUT_BANNER_OUT;
  EXPECT_FALSE(Ran(RunOneFrame(), "UpdateRaceSounds"));
}

}  // namespace
