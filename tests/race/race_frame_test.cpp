#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/race_frame.h"
#include "race/race_state.h"
#include "records/key_counts.h"
#include "tests/race/pacer_fixture.h"

namespace {

using RaceFrameTest = PacerTest;

// The frame's own calls around the steps: the clear, the pacing sleep, the flip.
std::vector<std::string> FrameCalls() {
  std::vector<std::string> ops;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "ClearDrawScreen" || call.op == "ScreenFlip") ops.push_back(call.op);
    if (call.op == "Sleep") ops.push_back("Sleep " + std::to_string(call.i[0]));
  }
  return ops;
}

TEST_F(RaceFrameTest, ClearsFirstWaitsInTheMiddleAndFlipsLast) {
  // Frame 1 of a cycle that started now: the frame is held to its slot 16 ms later.
  FramePacer.frameIndex = 1;
  FramePacer.cycleStart = GetNowCount();
  FramePacer.lastStamp = GetNowCount();
  RaceState = RaceStateRecord{};
  uint32_t countAtFlip = 0;
  HeadlessSetFrameHook([&](int) { countAtFlip = KeyHoldCounts[KEY_INPUT_X]; });
  KeyHoldCounts[KEY_INPUT_X] = 4;
  HeadlessSetKey(KEY_INPUT_X, true);

  RunRaceFrame();

  std::vector<std::string> calls = FrameCalls();
  // Anything after the flip is the kit's own hold inside ScreenFlip.
  while (!calls.empty() && calls.back() != "ScreenFlip") calls.pop_back();
  EXPECT_EQ(calls, (std::vector<std::string>{"ClearDrawScreen", "Sleep 16", "ScreenFlip"}));
  EXPECT_EQ(HeadlessCalls().front().op, "ClearDrawScreen");
  EXPECT_EQ(countAtFlip, 5u);
  EXPECT_EQ(FramePacer.frameIndex, 2);
}

TEST(RaceEndPhase, IsTheLargerPhaseAndSixAsSoonAsEitherReachesSix) {
  const struct {
    int finish, raceOut, expected;
  } cases[] = {
      {0, 0, 0}, {3, 0, 3}, {0, 4, 4}, {5, 2, 5}, {2, 5, 5},
      {6, 0, 6}, {0, 6, 6}, {6, 3, 6}, {1, 6, 6}, {6, 6, 6},
  };
  for (const auto& c : cases) {
    RaceState.finishPhase = c.finish;
    RaceState.raceOutPhase = c.raceOut;
    EXPECT_EQ(GetRaceEndPhase(), c.expected) << "finish " << c.finish << ", race-out " << c.raceOut;
  }
}

}  // namespace
