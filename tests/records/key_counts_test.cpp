/*
 * Checks that UpdateKeyCounts, run once per frame, raises each key's KeyHoldCounts entry by one
 * while the headless input holds it down and drops it to 0 on release. SetUp resets the headless
 * input, starts the library and zeroes every count, so each test begins with nothing held.
 */
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "kit/kit.h"
#include "records/key_counts.h"

namespace {

class KeyCountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    for (auto& c : KeyHoldCounts) c = 0;
  }
  void TearDown() override { DxLib_End(); }
};

TEST_F(KeyCountsTest, CountsFramesHeldAndDropsToZeroOnRelease) {
  // X down for three frames, up for one, down again; Z never touched.
  const bool xDown[] = {true, true, true, false, true};
  const uint32_t expected[] = {1, 2, 3, 0, 1};
  for (int frame = 0; frame < 5; ++frame) {
    HeadlessSetKey(KEY_INPUT_X, xDown[frame]);
    UpdateKeyCounts();
    EXPECT_EQ(KeyHoldCounts[KEY_INPUT_X], expected[frame]) << "frame " << frame;
    EXPECT_EQ(KeyHoldCounts[KEY_INPUT_Z], 0u);
  }
}

TEST_F(KeyCountsTest, KeysCountIndependentlyAndWrapAfterTheLastCount) {
  HeadlessSetKey(KEY_INPUT_LEFT, true);
  UpdateKeyCounts();
  HeadlessSetKey(KEY_INPUT_RIGHT, true);
  UpdateKeyCounts();
  EXPECT_EQ(KeyHoldCounts[KEY_INPUT_LEFT], 2u);
  EXPECT_EQ(KeyHoldCounts[KEY_INPUT_RIGHT], 1u);

  // LEFT is still held from before, so the next update adds one to the largest 32-bit count, and
  // the unsigned value wraps round to 0.
  KeyHoldCounts[KEY_INPUT_LEFT] = 0xFFFFFFFFu;
  UpdateKeyCounts();
  EXPECT_EQ(KeyHoldCounts[KEY_INPUT_LEFT], 0u);
}

}  // namespace
