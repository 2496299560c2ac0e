// The kit holds frames to 60 a second on the headless clock: the wait comes before the next frame,
// and a program that keeps its own time (it reads the clock or sleeps) is not held.
#include <gtest/gtest.h>

#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"

namespace {

std::vector<int> Sleeps() {
  std::vector<int> sleeps;
  for (const kit::KitCall& call : HeadlessCalls())
    if (call.op == "Sleep") sleeps.push_back(call.i[0]);
  return sleeps;
}

TEST(FrameHold, TheNextFrameStartsAFrameAfterTheLastFlip) {
  const struct {
    const char* name;
    int work;         // milliseconds from the frame's start to its flip
    int programWait;  // the program's own Sleep during the frame, 0 for none
    bool readsClock;  // the program reads the clock during the frame
    int afterFlip;    // milliseconds of work between the flip and the next ProcessMessage
    std::vector<int> held;
  } cases[] = {
      {"a short frame", 3, 0, false, 0, {14}},
      {"a short frame, then work", 3, 0, false, 6, {8}},
      {"a short frame, then a long set-up", 3, 0, false, 20, {}},
      {"a frame the program paced", 3, 10, false, 0, {}},
      {"a frame that read the clock", 3, 0, true, 0, {}},
      {"a late frame", 25, 0, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    HeadlessSetNow(1000);
    // A first frame flipped at 1000 anchors the schedule: the next may start at 1016.7.
    ASSERT_EQ(ProcessMessage(), 0);
    ClearDrawScreen();
    ScreenFlip();
    ASSERT_EQ(ProcessMessage(), 0);
    ClearDrawScreen();
    HeadlessAdvanceClock(c.work);
    if (c.programWait) Sleep(c.programWait);
    if (c.readsClock) GetNowCount();
    HeadlessClearCalls();
    ScreenFlip();
    EXPECT_TRUE(Sleeps().empty()) << "the flip itself waited";
    HeadlessAdvanceClock(c.afterFlip);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(Sleeps(), c.held);
    DxLib_End();
  }
}

// Late frames (the program's pacer found their slots gone and did not sleep) must not hand the
// pacing to the kit: a hold would start the next frame after the program's slot again. A pacer with
// a one-second cycle runs at most the 60 frames of a cycle without sleeping; after those, the kit
// holds again. A pacer that finds its frame on time or late reads the clock without sleeping, which
// spares it the same way.
TEST(FrameHold, ACycleOfFramesAfterAPacedOneIsNotHeld) {
  const struct {
    const char* name;
    void (*keepTime)();
  } ways[] = {{"a Sleep", [] { Sleep(10); }}, {"a clock reading", [] { GetNowCount(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    HeadlessSetNow(1000);
    ClearDrawScreen();
    HeadlessAdvanceClock(3);
    way.keepTime();
    ScreenFlip();
    std::vector<std::vector<int>> held;
    for (int frame = 0; frame < 62; ++frame) {
      HeadlessClearCalls();
      ASSERT_EQ(ProcessMessage(), 0);
      held.push_back(Sleeps());
      ClearDrawScreen();
      HeadlessAdvanceClock(3);
      ScreenFlip();
    }
    // Flips every 3 ms after the paced one: the 61st unpaced frame, 183 ms after it, is held to a
    // frame after the 60th one's flip at 180 ms (196.7 ms).
    std::vector<std::vector<int>> expected(62);
    expected[61] = {14};
    EXPECT_EQ(held, expected);
    DxLib_End();
  }
}

// Menus do not keep their own time: the kit alone holds them to 60 frames a second on average,
// each frame scheduled a frame after the previous one's slot (not after its flip, which would hold
// a frame too little or too much), whatever their work as long as it fits a frame. Frames that take
// longer run at their own pace and are not held on top.
TEST(FrameHold, MenuFramesRunAtSixtyASecondOnAverage) {
  const struct {
    const char* name;
    std::vector<int> work;  // milliseconds from a frame's start to its flip, in turn
    double framesPerSecond;
  } cases[] = {
      {"no work", {0}, 60.0},
      {"3 ms", {3}, 60.0},
      {"12 ms", {12}, 60.0},
      {"16 ms, just inside a frame", {16}, 60.0},
      {"17 ms, just past a frame", {17}, 1000.0 / 17},
      {"5 and 25 ms in turn", {5, 25}, 60.0},
      {"2 and 30 ms in turn", {2, 30}, 60.0},
  };
  constexpr int kFrames = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    HeadlessSetNow(1000);
    std::vector<int> starts;
    for (int frame = 0; frame < kFrames; ++frame) {
      ASSERT_EQ(ProcessMessage(), 0);
      starts.push_back(HeadlessNow());
      ClearDrawScreen();
      HeadlessAdvanceClock(c.work[frame % c.work.size()]);
      ScreenFlip();
    }
    // The first two frames anchor the schedule. From the third on, over a whole number of turns of
    // the work pattern (so that both ends are frames of the same kind):
    constexpr int kFirst = 2, kSpan = kFrames - 4;
    const double measured = kSpan * 1000.0 / (starts[kFirst + kSpan] - starts[kFirst]);
    EXPECT_NEAR(measured, c.framesPerSecond, 0.1);
    DxLib_End();
  }
}

}  // namespace
