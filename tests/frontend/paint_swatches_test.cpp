/*
 * Checks that LoadPaintSwatches fills the swatch handles of each slot a handling type uses and
 * touches no other slot. SetUp marks every handle with a sentinel before each test, so LoadedSlots
 * can count the slots whose handles all changed. Loading types one after another only adds slots,
 * giving 5, then 6, then 7.
 */
#include "frontend/paint_swatches.h"

#include <gtest/gtest.h>

#include "kit/headless.h"
#include "kit/kit.h"
#include "records/race_settings.h"

namespace {

class PaintSwatchTest : public ::testing::Test {
 protected:
  static constexpr int Untouched = 12345;
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    for (auto& slot : PaintSwatches) {
      for (int& handle : slot) handle = Untouched;
    }
  }
  void TearDown() override { DxLib_End(); }

  static int LoadedSlots() {
    int loaded = 0;
    for (const auto& slot : PaintSwatches) {
      int touched = 0;
      for (int handle : slot) touched += handle != Untouched;
      // A slot is either wholly loaded or untouched; a partly loaded slot fails here and is not
      // counted.
      EXPECT_TRUE(touched == 0 || touched == CarColourCount);
      loaded += touched == CarColourCount;
    }
    return loaded;
  }
};

TEST_F(PaintSwatchTest, LoadsEverySlotOfTheTypeAndLeavesTheRestAsTheyWere) {
  LoadPaintSwatches(HANDLING_MILD);
  EXPECT_EQ(LoadedSlots(), 5);
  EXPECT_EQ(PaintSwatches[5][0], Untouched);
  EXPECT_EQ(PaintSwatches[6][9], Untouched);
  LoadPaintSwatches(HANDLING_DYNAMIC);
  EXPECT_EQ(LoadedSlots(), 6);
  EXPECT_EQ(PaintSwatches[6][0], Untouched);
  LoadPaintSwatches(HANDLING_BALANCE);
  EXPECT_EQ(LoadedSlots(), 7);
}

TEST_F(PaintSwatchTest, ATypeOutsideTheListsLoadsNothing) {
  LoadPaintSwatches(3);
  LoadPaintSwatches(-1);
  EXPECT_EQ(LoadedSlots(), 0);
}

}  // namespace
