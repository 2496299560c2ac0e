/*
 * Helpers for the race set-up tests that read back the headless kit's call record. They turn a car
 * id into a front-end race choice, and they find which file a handle was loaded from, which image
 * went on a model's texture, the frame visibility calls and the last scale set. Each scans
 * HeadlessCalls() in record order, so where several calls match, the last one wins, except in
 * LoadedFile, which returns the first.
 */
#include "tests/race/setup_support.h"

#include "records/car_lists.h"

RaceChoice ChoiceOfCar(int carId, int colour) {
  RaceChoice choice;
  for (int type = 0; type < HandlingTypeCount; ++type) {
    for (int slot = 0; slot < HandlingTypeSlots; ++slot) {
      // Every slot is searched without stopping, so a car id listed twice ends on its last slot,
      // and one listed nowhere leaves the choice's default type and slot.
      if (HandlingTypeCars[type][slot] != carId) continue;
      choice.handlingType = type;
      choice.carSlot = slot;
    }
  }
  choice.colour = colour;
  return choice;
}

std::string LoadedFile(int handle) {
  for (const kit::KitCall& call : HeadlessCalls()) {
    // Images and models are looked up alike, matched on the handle number only.
    if ((call.op == "LoadGraph" || call.op == "MV1LoadModel") && call.handle == handle) return call.text;
  }
  return "";
}

std::string TextureFile(int model, int texIndex) {
  std::string file;
  for (const kit::KitCall& call : HeadlessCalls()) {
    // i[0] is the texture index and i[1] the image handle, which is traced back to the load that
    // produced it.
    if (call.op == "MV1SetTextureGraphHandle" && call.handle == model && call.i[0] == texIndex) {
      file = LoadedFile(call.i[1]);
    }
  }
  return file;
}

std::vector<std::pair<int, int>> FrameVisibility(int model) {
  std::vector<std::pair<int, int>> frames;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "MV1SetFrameVisible" && call.handle == model) frames.emplace_back(call.i[0], call.i[1]);
  }
  return frames;
}

VECTOR ModelScale(int model) {
  // A scale of zero stands for no MV1SetScale seen on the model.
  VECTOR scale = VGet(0.0f, 0.0f, 0.0f);
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "MV1SetScale" && call.handle == model) scale = VGet(call.f[0], call.f[1], call.f[2]);
  }
  return scale;
}

void ExpectVector(VECTOR actual, VECTOR expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}
