/*
 * Runs WinMain against the headless kit, which records each kit call and each screen flip, and
 * checks how the program starts and ends. The cases are a failed kit start, Escape held before the
 * first frame, the window closing during the menus, and the key counters in the first menu frame.
 * Every test resets the headless kit before and after it runs, so recorded calls, scripted keys
 * and frame hooks never carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/program.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/key_counts.h"

namespace {

// Counts the recorded kit calls whose operation name equals op, in any order.
int CountCalls(const std::string& op) {
  const auto& calls = HeadlessCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const kit::KitCall& c) { return c.op == op; }));
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
  void TearDown() override { HeadlessReset(); }
};

TEST_F(ProgramTest, FailedKitStartEndsWithMinusOneAndDoesNothingElse) {
  HeadlessFailInit(true);
  EXPECT_EQ(WinMain(), -1);
  // A failed start returns -1 before any kit call is recorded, not even the window opening.
  EXPECT_TRUE(HeadlessCalls().empty());
  EXPECT_EQ(HeadlessFlipCount(), 0);
}

TEST_F(ProgramTest, EscapeAtStartEndsTheProgramBeforeAnyFrame) {
  HeadlessSetKey(KEY_INPUT_ESCAPE, true);
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(HeadlessFlipCount(), 0);
  ASSERT_FALSE(HeadlessCalls().empty());
  const kit::KitCall& open = HeadlessCalls().front();
  EXPECT_EQ(open.op, "OpenWindow");
  EXPECT_EQ(open.text, "VELTRANE");
  EXPECT_EQ(open.i[1], 108);
  EXPECT_EQ(HeadlessCalls().back().op, "CloseWindow");
}

TEST_F(ProgramTest, ClosingTheWindowInTheMenusEndsEveryLoop) {
  HeadlessCloseWindowAfterFlips(5);
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(HeadlessFlipCount(), 5);
  // Each frame clears the screen once before it flips, so five flips give exactly five clears.
  EXPECT_EQ(CountCalls("ClearDrawScreen"), 5);
  EXPECT_EQ(HeadlessCalls().back().op, "CloseWindow");
}

TEST_F(ProgramTest, EscapeDuringTheMenusIsNotSeenUntilTheNextPass) {
  // Escape goes down in the menus; the menu loop runs on until the window closes.
  HeadlessSetFrameHook([](int flips) {
    // The hook runs on each flip with the flip count. Escape goes down after flip 2, so frames 3
    // and 4 see it held, and its counter reads 2 at the end.
    if (flips == 2) HeadlessSetKey(KEY_INPUT_ESCAPE, true);
  });
  // The window closes after the fourth flip. That is the only thing that ends the menu loop here,
  // because the Escape press is not acted on.
  HeadlessCloseWindowAfterFlips(4);
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(HeadlessFlipCount(), 4);
  // Escape is not a counted key, but its counter follows the keyboard like every other.
  EXPECT_EQ(KeyHoldCounts[KEY_INPUT_ESCAPE], 2u);
}

TEST_F(ProgramTest, AKeyDownAtStartReadsOneInTheFirstMenuFrame) {
  // KeyHoldCounts is global and HeadlessReset does not touch it, so it is zeroed here to keep
  // counts from earlier tests out of this frame.
  for (auto& c : KeyHoldCounts) c = 0;
  uint32_t firstFrameCount = 0;
  HeadlessSetKey(KEY_INPUT_RETURN, true);
  HeadlessSetFrameHook([&](int flips) {
    // At the first flip, the frame has already updated the counters once. Return was held from the
    // start, so its count is exactly 1.
    if (flips == 1) firstFrameCount = KeyHoldCounts[KEY_INPUT_RETURN];
  });
  HeadlessCloseWindowAfterFlips(1);
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(firstFrameCount, 1u);
}

}  // namespace
