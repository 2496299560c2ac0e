// The whole program from the title screen: the menu loop of the program frame hands the player's
// choices to the race, or ends the program on EXIT.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/program.h"
#include "frontend/front_end_state.h"
#include "frontend/preview_carousel.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/car_lists.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "tests/frontend/menu_driver.h"

namespace {

// Frames between two presses: enough for every screen to settle.
constexpr int PressSpacing = 70;
constexpr int RaceFramesToRun = 3;

struct ProgramRun {
  int result = 0;
  int menuFlips = 0;        // the flip that showed the frame raising the start flag
  size_t menuCallsEnd = 0;  // the call record's length at that moment
  std::vector<int> previewBodies;
  int liveModelsInRace = -1;  // after the first race frame
};

// Runs the program with the chords pressed one after another from the title screen; once the
// menu has ended, the race loop runs a few frames and the window closes.
class ProgramMenuTest : public ::testing::Test {
 protected:
  void TearDown() override { HeadlessReset(); }
};

ProgramRun RunProgram(const std::vector<KeyChord>& chords) {
  HeadlessReset();
  for (auto& count : KeyHoldCounts) count = 0;
  ProgramRun run;
  KeyChord down;
  HeadlessSetFrameHook([&](int flips) {
    for (int key : down) HeadlessSetKey(key, false);
    down.clear();
    if (FrontEndState.startFlag == 1 && run.menuFlips == 0) {
      run.menuFlips = flips;
      run.menuCallsEnd = HeadlessCalls().size();
      for (const PreviewSlot& slot : PreviewSlots) run.previewBodies.push_back(slot.body);
      HeadlessCloseWindowAfterFlips(flips + RaceFramesToRun);
    }
    if (run.menuFlips > 0 && flips == run.menuFlips + 1) run.liveModelsInRace = HeadlessLiveModelCount();
    const size_t press = static_cast<size_t>(flips / PressSpacing);
    if (run.menuFlips == 0 && flips % PressSpacing == 0 && press > 0 && press <= chords.size()) {
      down = chords[press - 1];
      for (int key : down) HeadlessSetKey(key, true);
    }
  });
  // A menu that never ends fails the test instead of hanging it.
  HeadlessCloseWindowAfterFlips(PressSpacing * static_cast<int>(chords.size() + 2));
  run.result = WinMain();
  HeadlessSetFrameHook(nullptr);
  return run;
}

TEST_F(ProgramMenuTest, TheMenuLoopReachesTheRaceWithTheChosenSettings) {
  // TIME ATTACK, expert reverse, track 2, dynamic "VELTRANE-X" in its second colour, manual.
  const ProgramRun run = RunProgram({{KEY_INPUT_RETURN}, {KEY_INPUT_DOWN}, {KEY_INPUT_X}, {KEY_INPUT_RIGHT},
                                     {KEY_INPUT_RIGHT}, {KEY_INPUT_A}, {KEY_INPUT_A}, {KEY_INPUT_X, KEY_INPUT_C},
                                     {KEY_INPUT_RIGHT}, {KEY_INPUT_X}, {KEY_INPUT_RIGHT}, {KEY_INPUT_RIGHT},
                                     {KEY_INPUT_X}, {KEY_INPUT_RIGHT}, {KEY_INPUT_X}, {KEY_INPUT_RIGHT},
                                     {KEY_INPUT_X}});
  EXPECT_EQ(run.result, 0);
  ASSERT_GT(run.menuFlips, 0);
  EXPECT_EQ(HeadlessFlipCount(), run.menuFlips + RaceFramesToRun);

  EXPECT_EQ(RaceSettings.mode, GAME_MODE_TIME_ATTACK);
  EXPECT_EQ(RaceSettings.course, 5);
  EXPECT_EQ(RaceSettings.musicChoice, 2);
  EXPECT_EQ(RaceSettings.handlingType, HANDLING_DYNAMIC);
  EXPECT_EQ(RaceSettings.carSlot, 2);
  EXPECT_EQ(GetSelectedCarId(), 1);
  EXPECT_EQ(RaceSettings.colour, 1);
  EXPECT_EQ(RaceSettings.transmission, 1);

  // Before the first race frame the menu's preview cars, images, fonts and sounds were freed.
  const auto& calls = HeadlessCalls();
  const auto raceStart = std::find_if(calls.begin() + static_cast<long>(run.menuCallsEnd), calls.end(),
                                      [](const kit::KitCall& c) { return c.op == "ClearDrawScreen"; });
  ASSERT_NE(raceStart, calls.end());
  auto freedBefore = [&](const std::string& op, int handle) {
    return std::any_of(calls.begin() + static_cast<long>(run.menuCallsEnd), raceStart,
                       [&](const kit::KitCall& c) { return c.op == op && c.handle == handle; });
  };
  for (int body : run.previewBodies) {
    if (body > 0) {
      EXPECT_TRUE(freedBefore("MV1DeleteModel", body));
    }
  }
  EXPECT_TRUE(freedBefore("InitGraph", 0));
  EXPECT_TRUE(freedBefore("InitFontToHandle", 0));
  EXPECT_TRUE(freedBefore("InitSoundMem", 0));
}

// Confirm and back in the same frame on the handling-type screen load the type's cars as the car
// screen is left; however often that happens, the race starts with no more models than otherwise.
TEST_F(ProgramMenuTest, ConfirmAndBackTogetherOnTheTypeScreenLeaveNoModelsBehind) {
  const ProgramRun clean = RunProgram(ChordsToScreen("started"));
  std::vector<KeyChord> chords = ChordsToScreen("type");
  for (int n = 0; n < 3; ++n) chords = Join(chords, {{KEY_INPUT_X, KEY_INPUT_Z}, {KEY_INPUT_X}});
  const ProgramRun repeated = RunProgram(Join(chords, Repeat({KEY_INPUT_X}, 4)));
  ASSERT_GT(clean.liveModelsInRace, 0);
  EXPECT_EQ(repeated.liveModelsInRace, clean.liveModelsInRace);
  EXPECT_EQ(repeated.result, 0);
}

TEST_F(ProgramMenuTest, ExitEndsTheProgramWithoutARace) {
  const ProgramRun run = RunProgram({{KEY_INPUT_RETURN}, {KEY_INPUT_DOWN}, {KEY_INPUT_DOWN}, {KEY_INPUT_X}});
  EXPECT_EQ(run.result, 0);
  ASSERT_GT(run.menuFlips, 0);
  EXPECT_EQ(RaceSettings.mode, GAME_MODE_EXIT);
  EXPECT_EQ(HeadlessFlipCount(), run.menuFlips);
}

}  // namespace
