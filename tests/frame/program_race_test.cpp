// The program's passes with a real race: how the menu loop, the race set-up, the race loop and the
// next pass follow one another, watched frame by frame from the headless kit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/program.h"
#include "frontend/front_end_state.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "race/race_frame.h"
#include "race/race_state.h"
#include "records/key_counts.h"

namespace {

// Frames between two menu presses: enough for every screen to settle.
constexpr int kPressSpacing = 70;
// The presses from the title screen to the start of a VS BATTLE race on course 0, all defaults.
constexpr int kPressesToRace = 7;
// The menu frame after the last press reads it and raises the start flag.
constexpr int kMenuFramesToRace = kPressSpacing * kPressesToRace + 1;
// A slow machine: each race frame takes this long, so the race's clocks run out in a few hundred
// frames.
constexpr int kRaceFrameMs = 500;
// A program that never ends fails the test instead of hanging it.
constexpr int kFlipLimit = 3000;

struct Scenario {
  const char* name;
  int closeInMenusAfter;   // flips of the first menus before the window closes; 0: a race is chosen
  bool holdConfirm;        // the press that starts the race stays held
  bool escapeInRace;       // Escape down from the first race frame on
  int raceFramesToRun;     // 0: the race runs to its end
  int menuFramesAfterRace;  // frames of the next pass's menus before the window closes
  // From the race-out on, the clock moves only by the race's own waits: 60 frames a second.
  bool pacedRaceOut = false;
};

struct Outcome {
  int result = 0;
  int menuFramesBefore = 0, raceFrames = 0, menuFramesAfter = 0;
  int lastRacePhase = 0;
  int endFrames = 0;  // race frames whose end phase is 6
  std::vector<int> closingSlideOut;  // the banner's x after each race frame that ends in phase 5
  uint32_t firstRaceFrameConfirm = 0;
  bool titleAfterRace = false;
  int courseLoads = 0, courseDeletes = 0;
};

class ProgramRaceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    HeadlessSetFrameHook(nullptr);
    HeadlessReset();
  }
};

Outcome RunProgram(const Scenario& s) {
  HeadlessReset();
  for (auto& count : KeyHoldCounts) count = 0;
  Outcome out;
  int courseModel = -2;
  // Loads and deletes of the course model in the calls since the last frame.
  auto countCourseCalls = [&] {
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "MV1LoadModel" && call.text == "Model\\beginner.mqo") {
        ++out.courseLoads;
        courseModel = call.handle;
      }
      if (call.op == "MV1DeleteModel" && call.handle == courseModel) ++out.courseDeletes;
    }
  };
  HeadlessSetFrameHook([&](int flips) {
    // A race frame aligns the player car to the road; no menu frame asks for line queries.
    bool raceFrame = false;
    for (const kit::KitCall& call : HeadlessCalls()) raceFrame = raceFrame || call.op == "MV1CollCheck_Line";
    countCourseCalls();
    HeadlessClearCalls();
    if (raceFrame) {
      if (++out.raceFrames == 1) {
        out.firstRaceFrameConfirm = KeyHoldCounts[KEY_INPUT_X];
        if (s.escapeInRace) HeadlessSetKey(KEY_INPUT_ESCAPE, true);
      }
      out.lastRacePhase = GetRaceEndPhase();
      if (out.lastRacePhase == 6) ++out.endFrames;
      if (out.lastRacePhase == 5) out.closingSlideOut.push_back(RaceState.bannerX);
      if (out.raceFrames == s.raceFramesToRun) HeadlessCloseWindowAfterFlips(flips);
      if (!(s.pacedRaceOut && RaceState.raceOutPhase > 0)) HeadlessAdvanceClock(kRaceFrameMs);
      return;
    }
    if (out.raceFrames > 0) {
      if (++out.menuFramesAfter == 1) {
        out.titleAfterRace = FrontEndState.titleScreen == 1 && FrontEndState.startFlag == 0;
        HeadlessCloseWindowAfterFlips(flips + s.menuFramesAfterRace - 1);
      }
      return;
    }
    ++out.menuFramesBefore;
    const int presses = flips / kPressSpacing;
    if (!(s.holdConfirm && presses >= kPressesToRace)) HeadlessSetKey(KEY_INPUT_X, false);
    if (s.closeInMenusAfter == 0 && flips % kPressSpacing == 0 && presses <= kPressesToRace) {
      HeadlessSetKey(KEY_INPUT_X, true);
    }
  });
  HeadlessCloseWindowAfterFlips(s.closeInMenusAfter > 0 ? s.closeInMenusAfter : kFlipLimit);
  out.result = WinMain();
  countCourseCalls();
  HeadlessSetFrameHook(nullptr);
  return out;
}

TEST_F(ProgramRaceTest, PassesRunMenusSetUpRaceAndReleaseInTheirOrder) {
  const struct {
    Scenario scenario;
    int menuFramesBefore, raceFrames, endFrames, menuFramesAfter, courseLoads;
    uint32_t firstRaceFrameConfirm;
  } cases[] = {
      // The race loop ends after the frame that reaches end phase 6 and the next pass opens on the
      // title; the window closed in those menus still runs a second race set-up.
      {{"race to its end, then a new pass", 0, false, false, 0, 3}, kMenuFramesToRace, -1, 1, 3, 2, 0},
      // Escape is seen only at the start of a pass: the race runs to its end, then the program ends.
      {{"Escape held at the race's end", 0, false, true, 0, 0}, kMenuFramesToRace, -1, 1, 0, 1, 0},
      // The release of the menus and the race set-up run once, but no race frame.
      {{"window closed in the menus", 3, false, false, 0, 0}, 3, 0, 0, 0, 1, 0},
      // Counters advance only in frames: the press read 1 in the last menu frame, so 2 now.
      {{"confirm held into the race", 0, true, false, 1, 0}, kMenuFramesToRace, 1, 0, 0, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario.name);
    const Outcome out = RunProgram(c.scenario);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.menuFramesBefore, c.menuFramesBefore);
    if (c.raceFrames >= 0) {
      EXPECT_EQ(out.raceFrames, c.raceFrames);
    } else {
      EXPECT_GT(out.raceFrames, 0);
      EXPECT_EQ(out.lastRacePhase, 6);
    }
    EXPECT_EQ(out.endFrames, c.endFrames);
    EXPECT_EQ(out.menuFramesAfter, c.menuFramesAfter);
    if (c.menuFramesAfter > 0) {
      EXPECT_TRUE(out.titleAfterRace);
    }
    EXPECT_EQ(out.firstRaceFrameConfirm, c.firstRaceFrameConfirm);
    // Every race set-up is released again in its pass.
    EXPECT_EQ(out.courseLoads, c.courseLoads);
    EXPECT_EQ(out.courseDeletes, c.courseLoads);
    EXPECT_EQ(HeadlessFlipCount(), out.menuFramesBefore + out.raceFrames + out.menuFramesAfter);
  }
}

// Run at 60 frames a second, the race's end shows the closing banner leaving: it slides out from
// its resting place 50 pixels a frame in frames that end in phase 5, each of them shown, and the
// race loop ends only with the frame that takes it off the screen.
TEST_F(ProgramRaceTest, TheClosingBannerLeavesInShownFramesBeforeTheRaceLoopEnds) {
  Scenario paced{"time up, then the race-out at 60 frames a second", 0, false, false, 0, 1};
  paced.pacedRaceOut = true;
  const Outcome out = RunProgram(paced);
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(out.lastRacePhase, 6);
  EXPECT_EQ(out.endFrames, 1);
  EXPECT_EQ(out.closingSlideOut, (std::vector<int>{270, 320, 370, 420, 470, 520, 570, 620}));
  EXPECT_EQ(out.menuFramesAfter, 1);
  EXPECT_EQ(HeadlessFlipCount(), out.menuFramesBefore + out.raceFrames + out.menuFramesAfter);
}

}  // namespace
