// What the race set-up tests read back from the kit's call record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/support/race_harness.h"

// Each test starts the kit afresh and frees the race it set up.
class RaceSetUpTest : public testing::Test {
 protected:
  void SetUp() override { StartTestKit(); }
  void TearDown() override { StopTestKit(); }
};

// The choice of a car by its car id, through the front end's lists.
RaceChoice ChoiceOfCar(int carId, int colour);
// The file that the load giving this handle named ("" when nothing loaded it).
std::string LoadedFile(int handle);
// The image file last put on a texture of a model ("" when none was).
std::string TextureFile(int model, int texIndex);
// The frame visibility calls on a model as (frame, flag), in order.
std::vector<std::pair<int, int>> FrameVisibility(int model);
// The last scale set on a model; (0, 0, 0) when none was.
VECTOR ModelScale(int model);

void ExpectVector(VECTOR actual, VECTOR expected);
