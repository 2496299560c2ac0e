#include <gtest/gtest.h>

#include <string>

#include "tests/race/pacer_fixture.h"

namespace {

// One frame: the work takes `cost` ms, then the pacer holds it; the clock when it is released.
int PacedFrame(int cost) {
  HeadlessAdvanceClock(cost);
  WaitFrame();
  return GetNowCount();
}

// Starts a program run at `start`: the first frame is released at once and anchors the cycle.
void StartRun(int start) {
  HeadlessSetNow(start);
  WaitFrame();
}

// One frame as the race loop runs it under the kit: the kit's message processing (where it holds a
// frame), `work` ms before the pacer, 1 ms of overlays after it, the flip.
void RaceFrame(int work) {
  ASSERT_EQ(ProcessMessage(), 0);
  ClearDrawScreen();
  HeadlessAdvanceClock(work);
  WaitFrame();
  HeadlessAdvanceClock(1);
  ScreenFlip();
}

// The release time the pacer aims at for this frame of the current cycle.
int Slot(int frame) { return static_cast<int>(FramePacer.cycleStart + frame * 1000 / 60.0); }

TEST_F(PacerTest, FirstCallOfTheRunDoesNotWaitAndAnchorsTheCycle) {
  StartRun(5000);
  EXPECT_TRUE(Sleeps().empty());
  EXPECT_EQ(FramePacer.cycleStart, 5000);
  EXPECT_EQ(FramePacer.frameIndex, 1);
  // The first frame time is the clock's own value.
  EXPECT_EQ(FramePacer.frameTimes[0], 5000);
  EXPECT_EQ(FramePacer.lastStamp, 5000);
}

TEST_F(PacerTest, FramesAreReleasedOnTheirSlotsAndLateFramesCatchUpWithinTheCycle) {
  StartRun(5000);
  struct Case {
    int frame, cost, sleep, release;
  };
  // Slot k is the truncation of cycle start + k * 1000 / 60.
  const Case cases[] = {
      {1, 5, 11, 5016},  // 16.67 truncated, not rounded
      {2, 5, 12, 5033},
      {3, 40, 0, 5073},  // late: slot 5050 has passed
      {4, 5, 0, 5078},   // still behind slot 5066
      {5, 5, 0, 5083},   // exactly on slot 5083: no sleep of 0
      {6, 5, 12, 5100},  // back on its slot
  };
  int previousRelease = 5000;
  for (const Case& c : cases) {
    HeadlessClearCalls();
    EXPECT_EQ(PacedFrame(c.cost), c.release) << "frame " << c.frame;
    EXPECT_EQ(Sleeps(), c.sleep > 0 ? std::vector<int>{c.sleep} : std::vector<int>{}) << "frame " << c.frame;
    EXPECT_EQ(FramePacer.frameTimes[c.frame], c.release - previousRelease) << "frame " << c.frame;
    previousRelease = c.release;
  }
  for (int frame = 7; frame < 59; ++frame) PacedFrame(0);
  EXPECT_EQ(GetNowCount(), 5966);
  EXPECT_EQ(PacedFrame(20), 5986) << "frame 59, late for its slot at 5983";
  EXPECT_EQ(FramePacer.frameIndex, 0);

  // The next cycle starts 1000 ms after the previous cycle's start, whenever its last frame
  // ended, and re-anchors there.
  HeadlessClearCalls();
  EXPECT_EQ(PacedFrame(3), 6000);
  EXPECT_EQ(Sleeps(), std::vector<int>{11});
  EXPECT_EQ(FramePacer.cycleStart, 6000);
  EXPECT_EQ(PacedFrame(0), 6016);
}

TEST_F(PacerTest, LatenessIsNotCarriedIntoTheNextCycle) {
  StartRun(5000);
  for (int frame = 1; frame < 60; ++frame) PacedFrame(0);
  // Frame 0 of the next cycle comes 200 ms after its slot at 6000: it is not slept for and the
  // cycle is anchored at its real start, not at 6000.
  HeadlessClearCalls();
  EXPECT_EQ(PacedFrame(1217), 7200);
  EXPECT_TRUE(Sleeps().empty());
  EXPECT_EQ(FramePacer.cycleStart, 7200);
  EXPECT_EQ(PacedFrame(2), 7216);
}

TEST_F(PacerTest, AFrameLongerThanASecondLeavesTheRestOfItsCycleUnpaced) {
  StartRun(5000);
  PacedFrame(0);
  PacedFrame(1500);
  HeadlessClearCalls();
  for (int frame = 3; frame < 60; ++frame) PacedFrame(1);
  EXPECT_TRUE(Sleeps().empty());
  EXPECT_EQ(GetNowCount(), 5016 + 1500 + 57);
}

TEST_F(PacerTest, TheStateOfThePreviousRaceCarriesIntoTheNext) {
  StartRun(5000);
  for (int frame = 1; frame < 30; ++frame) PacedFrame(0);
  ASSERT_EQ(FramePacer.frameIndex, 30);
  // The race ends; menus and loading take 20 s. The pacer is not reset.
  HeadlessAdvanceClock(20000);
  const int resume = GetNowCount();

  HeadlessClearCalls();
  for (int frame = 30; frame < 60; ++frame) PacedFrame(0);
  EXPECT_TRUE(Sleeps().empty()) << "the rest of the old cycle runs without sleeping";
  EXPECT_EQ(GetNowCount(), resume);
  // Frame 0: 1000 ms after the old cycle start is long past, so no wait; the cycle re-anchors.
  EXPECT_EQ(PacedFrame(0), resume);
  EXPECT_TRUE(Sleeps().empty());
  EXPECT_EQ(FramePacer.cycleStart, resume);
  EXPECT_EQ(PacedFrame(0), resume + 16);
  EXPECT_EQ(Sleeps(), std::vector<int>{16});
}

// Frame 1 of a cycle takes `longFrame` ms of work, the others 3 ms. A late frame catches up within
// its cycle: frame 59 is released on its slot, or, after a frame longer than the cycle, every frame
// left in it runs at once, and frame 0 of the next cycle too, which re-anchors the cycle; frame 1 is
// paced again.
void ExpectTheCycleToCatchUp(int longFrame, bool lastFrameOnItsSlot) {
  ASSERT_EQ(FramePacer.frameIndex, 1);
  RaceFrame(longFrame);
  HeadlessClearCalls();
  for (int frame = 2; frame < 59; ++frame) RaceFrame(3);
  const int before59 = GetNowCount();
  RaceFrame(3);
  if (lastFrameOnItsSlot) {
    EXPECT_EQ(FramePacer.lastStamp, Slot(59));
    return;
  }
  EXPECT_EQ(FramePacer.lastStamp, before59 + 3);
  RaceFrame(3);
  EXPECT_TRUE(PacerTest::Sleeps().empty()) << "the rest of the cycle waited " << PacerTest::Sleeps().size() << " times";
  EXPECT_EQ(FramePacer.cycleStart, before59 + 4 + 3);
  RaceFrame(3);
  EXPECT_EQ(FramePacer.lastStamp, Slot(1));
}

const struct {
  int longFrame;  // ms of work in frame 1 of a cycle
  bool lastFrameOnItsSlot;
} kLongFrames[] = {{50, true}, {200, true}, {1200, false}};

// The pacer under the kit's frame hold, frames as the race loop runs them: the hold, which keeps
// programs that do not keep their own time to 60 frames a second, must let the late frames of a
// self-paced race run without waiting until they are back on their slots.
TEST_F(PacerTest, LateFramesCatchUpUnderTheKitsFrameHold) {
  for (const auto& c : kLongFrames) {
    SCOPED_TRACE(c.longFrame);
    FramePacer = FramePacerRecord{};
    HeadlessSetNow(5000);
    for (int frame = 0; frame < 61; ++frame) RaceFrame(3);
    ExpectTheCycleToCatchUp(c.longFrame, c.lastFrameOnItsSlot);
  }
}

// After menus the kit held to 60 frames a second, a race whose frames all take the same time finds
// each frame on its slot or late and never needs to sleep: its late frames must catch up all the
// same.
TEST_F(PacerTest, LateFramesCatchUpAfterHeldMenus) {
  FramePacerRecord leftMidCycle{};
  leftMidCycle.frameIndex = 30;
  leftMidCycle.cycleStart = 1000;
  leftMidCycle.lastStamp = 1500;
  const struct {
    const char* name;
    FramePacerRecord pacer;  // as the menus leave it
  } pacers[] = {{"the program's first race", FramePacerRecord{}}, {"a race after another", leftMidCycle}};
  for (const auto& p : pacers) {
    for (const auto& c : kLongFrames) {
      SCOPED_TRACE(std::string(p.name) + ", long frame " + std::to_string(c.longFrame));
      DxLib_End();
      HeadlessReset();
      ASSERT_EQ(DxLib_Init(), 0);
      FramePacer = p.pacer;
      HeadlessSetNow(20000);
      for (int frame = 0; frame < 100; ++frame) {
        HeadlessClearCalls();
        ASSERT_EQ(ProcessMessage(), 0);
        // The first two frames anchor the kit's schedule.
        if (frame >= 2) {
          ASSERT_FALSE(Sleeps().empty()) << "menu frame " << frame << " was not held";
        }
        ClearDrawScreen();
        HeadlessAdvanceClock(3);
        ScreenFlip();
      }
      // The race set-up, then the rest of the pacer's cycle and a whole one, to frame 1.
      HeadlessAdvanceClock(500);
      do RaceFrame(3);
      while (FramePacer.frameIndex != 1);
      for (int frame = 0; frame < 60; ++frame) RaceFrame(3);
      ExpectTheCycleToCatchUp(c.longFrame, c.lastFrameOnItsSlot);
    }
  }
}

TEST_F(PacerTest, TheAverageAndTheFrameRateFollowWholeCycles) {
  StartRun(5000);
  // No average until the first cycle of the run is complete: the display shows 0.0, not 1000/0.
  for (int frame = 1; frame < 59; ++frame) {
    PacedFrame(0);
    ASSERT_EQ(FramePacer.averageFrameTime, 0.0);
    ASSERT_EQ(GetFrameRate(), 0.0);
  }
  PacedFrame(0);
  // The first cycle's times add up to the clock at its last frame, start-up included.
  EXPECT_DOUBLE_EQ(FramePacer.averageFrameTime, 5983 / 60.0);
  EXPECT_DOUBLE_EQ(GetFrameRate(), 1000.0 / (5983 / 60.0));

  // A whole cycle on its slots: 1000 ms over 60 frames.
  for (int frame = 0; frame < 60; ++frame) PacedFrame(0);
  EXPECT_DOUBLE_EQ(FramePacer.averageFrameTime, 1000 / 60.0);
  EXPECT_DOUBLE_EQ(GetFrameRate(), 60.0);

  // The average only changes at the end of a cycle.
  PacedFrame(500);
  EXPECT_DOUBLE_EQ(GetFrameRate(), 60.0);
}

TEST_F(PacerTest, FrameRateOfAHeldAverage) {
  const struct {
    double average, rate;
  } cases[] = {{0.0, 0.0}, {1000 / 60.0, 60.0}, {20.0, 50.0}, {1000.0, 1.0}};
  for (const auto& c : cases) {
    FramePacer.averageFrameTime = c.average;
    EXPECT_DOUBLE_EQ(GetFrameRate(), c.rate) << "average " << c.average;
  }
}

}  // namespace
