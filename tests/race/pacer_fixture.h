// A started headless kit and a frame pacer as it is at program start.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "race/frame_pacer.h"

class PacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    FramePacer = FramePacerRecord{};
    HeadlessClearCalls();
  }
  void TearDown() override { DxLib_End(); }

 public:
  // The amounts of the Sleep calls recorded since the last clear.
  static std::vector<int> Sleeps() {
    std::vector<int> sleeps;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "Sleep") sleeps.push_back(call.i[0]);
    }
    return sleeps;
  }
};
