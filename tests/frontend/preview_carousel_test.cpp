// The preview carousel: the chosen type's cars slide in, turn and travel to the car under the
// cursor; the colour and transmission screens show the chosen car alone, in the chosen colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/front_end_setup.h"
#include "frontend/front_end_state.h"
#include "frontend/paint_swatches.h"
#include "frontend/preview_carousel.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/car_lists.h"
#include "records/race_settings.h"
#include "records/save_data.h"
#include "tests/frontend/menu_driver.h"
#include "tests/support/race_harness.h"

namespace {

// Single-precision pi for heading and yaw checks; the 1e-4 and 1e-5 tolerances below absorb its
// rounding.
constexpr float Pi = 3.14159265f;
const KeyChord X = {KEY_INPUT_X};
const KeyChord Right = {KEY_INPUT_RIGHT};

// TearDown stops the test kit after every test, whichever helper started it, so no recorded calls
// or handles carry into the next test.
class CarouselTest : public ::testing::Test {
 protected:
  void TearDown() override { StopTestKit(); }

  // The menu at the type screen with the cursor on the type, one frame before the confirmation.
  void ReachTypeScreen(int type) {
    StartMenu();
    auto chords = ChordsToScreen("type");
    // The type cursor starts on HANDLING_BALANCE, so one Right or Left per step moves it to the
    // wanted type; for balance itself no key is added.
    for (int n = HANDLING_BALANCE; n < type; ++n) chords.push_back(Right);
    for (int n = HANDLING_BALANCE; n > type; --n) chords.push_back({KEY_INPUT_LEFT});
    PressAndSettle(chords);
  }

  // Models drawn with at least one mesh in the frame just run.
  static int ModelsDrawnInLastFrame() {
    const auto& calls = HeadlessCalls();
    int drawn = 0;
    // Walks the recorded calls backwards and stops at the newest ClearDrawScreen, so only draws
    // from the latest frame count.
    for (auto it = calls.rbegin(); it != calls.rend() && it->op != "ClearDrawScreen"; ++it) {
      if (it->op == "MV1DrawModel" && it->i[0] > 0) ++drawn;
    }
    return drawn;
  }

  // Newest call with this op, handle and first int argument, or nullptr if none; for
  // MV1SetTextureGraphHandle the first int is the texture index, 0 the light, 1 the paint and 2
  // the second paint.
  static const kit::KitCall* LastCall(const std::string& op, int handle, int firstInt) {
    const auto& calls = HeadlessCalls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->op == op && it->handle == handle && it->i[0] == firstInt) return &*it;
    }
    return nullptr;
  }

  // Finds the file behind a handle from the recorded load call, so it returns an empty string for
  // loads made before the last HeadlessClearCalls; tests clear the record before loading for this
  // reason.
  static std::string LoadedFile(int handle) {
    for (const kit::KitCall& call : HeadlessCalls()) {
      if ((call.op == "LoadGraph" || call.op == "MV1LoadModel") && call.handle == handle) return call.text;
    }
    return "";
  }

  // Used to keep only mesh calls that land on a car body, not on tyres.
  static bool IsBody(int handle) {
    for (const PreviewSlot& slot : PreviewSlots) {
      if (slot.body == handle) return true;
    }
    return false;
  }

  // atan2(x, z) measures the heading from +z towards +x, the same sense as the yaw field, so the
  // two can be compared directly.
  static float HeadingAngle(int slot) { return std::atan2(PreviewSlots[slot].heading.x, PreviewSlots[slot].heading.z); }
};

TEST_F(CarouselTest, EachTypeLoadsItsCarsAndFreesThemWithoutTrace) {
  StartTestKit();
  for (int type = HANDLING_MILD; type <= HANDLING_DYNAMIC; ++type) {
    HeadlessClearCalls();
    LoadPreviewCars(type);
    const int cars = GetHandlingTypeCarCount(type);
    // Five models per car: the body and its four tyres; the paint and light are checked as handles
    // only.
    EXPECT_EQ(CountKitCalls("MV1LoadModel"), 5 * cars);
    for (int k = 0; k < cars; ++k) {
      const CarCatalogueEntry& car = CarCatalogue[HandlingTypeCars[type][k]];
      const PreviewSlot& slot = PreviewSlots[k];
      EXPECT_EQ(LoadedFile(slot.body), car.modelFile);
      EXPECT_EQ(LoadedFile(slot.paint), car.paints[0]);
      EXPECT_EQ(slot.frontAxle, car.frontAxle);
      EXPECT_EQ(slot.tyreScale, car.tyreScale);
      for (int tyre : slot.tyres) EXPECT_GT(tyre, 0);
      EXPECT_GT(slot.light, 0);
    }
    FreePreviewCars();
    // Nothing is left to draw, and freeing again is harmless.
    FreePreviewCars();
    // After freeing, MV1DrawModel on each body returns -1, so no freed slot still refers to a
    // model.
    for (const PreviewSlot& slot : PreviewSlots) EXPECT_EQ(MV1DrawModel(slot.body), -1);
  }
  // The S13 stands on the second tyre pair in the menu.
  LoadPreviewCars(HANDLING_BALANCE);
  // tyres[0] holds the right tyre and tyres[1] the left.
  EXPECT_EQ(LoadedFile(PreviewSlots[3].tyres[0]), "Model\\tire2_R.mqo");
  EXPECT_EQ(LoadedFile(PreviewSlots[3].tyres[1]), "Model\\tire2_L.mqo");
  FreePreviewCars();
}

TEST_F(CarouselTest, TheCarsSlideInAndTravelToTheCarUnderTheCursor) {
  ReachTypeScreen(HANDLING_BALANCE);
  // The confirmation's frame places the slots at their start: slot 0 at x 120 and each later slot
  // 360 further on, so slot 6 is at 120 + 6·360 = 2280.
  RunMenuFrame(X);
  EXPECT_EQ(PreviewSlots[0].position.x, 120.0f);
  EXPECT_EQ(PreviewSlots[6].position.x, 120.0f + 2160.0f);
  EXPECT_EQ(ModelsDrawnInLastFrame(), 7 * 5);
  // The slide-in runs for 12 frames after the first: carScreen is 2 meanwhile and becomes 3 in the
  // 13th frame, when slot 0 has reached x 0.
  RunIdleFrames(11);
  EXPECT_EQ(FrontEndState.carScreen, 2);
  RunIdleFrames(1);
  EXPECT_EQ(FrontEndState.carScreen, 3);
  EXPECT_EQ(PreviewSlots[0].position.x, 0.0f);

  // Six presses in a row: the carousel keeps moving 40 a frame, slot 6 rests after 54 frames.
  for (int n = 0; n < 6; ++n) {
    RunMenuFrame(Right);
    RunIdleFrames(1);
  }
  EXPECT_EQ(RaceSettings.carSlot, 6);
  // Twelve frames ran during the presses, so 41 more make 53: the offset is then -2120, one 40
  // step short of slot 6's rest at -6·360 = -2160, which is reached in frame 54.
  RunIdleFrames(53 - 12);
  EXPECT_EQ(FrontEndState.carouselOffset, -2120);
  RunIdleFrames(1);
  EXPECT_EQ(FrontEndState.carouselOffset, -2160);
}

// A confirmation while the carousel passes another car's rest position takes the car under the
// cursor, which then stands off centre.
TEST_F(CarouselTest, AConfirmationInPassingTakesTheCarUnderTheCursor) {
  ReachTypeScreen(HANDLING_BALANCE);
  PressAndSettle({X});
  for (int n = 0; n < 3; ++n) {
    RunMenuFrame(Right);
    RunIdleFrames(1);
  }
  // Eight frames at 40 a frame put the offset at -320, still short of slot 1's rest at -360, while
  // the cursor is already on slot 3.
  RunIdleFrames(2);
  EXPECT_EQ(FrontEndState.carouselOffset, -320);
  RunMenuFrame(X);
  ASSERT_EQ(CurrentScreen(), "colour");
  EXPECT_EQ(RaceSettings.carSlot, 3);
  RunIdleFrames(1);
  // The carousel is expected to stop at -360 rather than travel on to slot 3's rest, so slot 3
  // stands at 3·360 - 360 = 720, and only its five models are drawn.
  EXPECT_EQ(PreviewSlots[3].position.x, -360.0f + 3 * 360.0f);
  EXPECT_EQ(ModelsDrawnInLastFrame(), 5);
}

TEST_F(CarouselTest, EmptySlotsDrawNothingAfterALongerListWasFreed) {
  ReachTypeScreen(HANDLING_BALANCE);
  // Balance's seven cars load first; back to the type screen, Left picks mild, and its five cars
  // replace them, so slots 5 and 6 must draw nothing.
  PressAndSettle({X, {KEY_INPUT_Z}, {KEY_INPUT_LEFT}, X});
  EXPECT_EQ(RaceSettings.handlingType, HANDLING_MILD);
  RunIdleFrames(1);
  EXPECT_EQ(ModelsDrawnInLastFrame(), 5 * 5);
  // Two Rights from mild reach dynamic, whose six cars are drawn.
  PressAndSettle({{KEY_INPUT_Z}, Right, Right, X});
  RunIdleFrames(1);
  EXPECT_EQ(ModelsDrawnInLastFrame(), 6 * 5);
}

TEST_F(CarouselTest, TheTurntableTurnsFiveTimesSlowerWithCHeld) {
  ReachTypeScreen(HANDLING_BALANCE);
  PressAndSettle({X});
  struct Rate {
    KeyChord keys;
    float step;
  };
  // Without C the heading turns 2π/560 a frame, a full turn in 560 frames; with C held, 2π/2800,
  // five times slower; the third entry checks that the rate returns once C is let go.
  for (const Rate& rate : {Rate{{}, 2 * Pi / 560}, Rate{{KEY_INPUT_C}, 2 * Pi / 2800}, Rate{{}, 2 * Pi / 560}}) {
    for (int n = 0; n < 3; ++n) {
      const float before = HeadingAngle(4);
      RunMenuFrame(rate.keys);
      float turned = HeadingAngle(4) - before;
      // When the heading crosses from +π to -π between frames the raw difference is near -2π;
      // adding 2π restores the small step.
      if (turned < -Pi) turned += 2 * Pi;
      EXPECT_NEAR(turned, rate.step, 1e-4f);
      // On the car screen the drawn car follows its heading exactly.
      EXPECT_NEAR(std::remainder(PreviewSlots[4].yaw - HeadingAngle(4), 2 * Pi), 0.0f, 1e-5f);
    }
  }
}

TEST_F(CarouselTest, TheColourScreenShowsTheChosenCarFacingTheCameraInItsColour) {
  ReachTypeScreen(HANDLING_DYNAMIC);
  // Cars turned well away from the camera; the cursor on the third car.
  PressAndSettle({X, Right, Right});
  // 200 frames at 2π/560 turn the cars about 2.24 radians, well away from the camera.
  RunIdleFrames(200);
  const int slot = 2;
  RunMenuFrame(X);
  ASSERT_EQ(CurrentScreen(), "colour");
  // Entering the colour screen snaps the chosen car's yaw to ±π whatever its heading was.
  EXPECT_NEAR(std::fabs(PreviewSlots[slot].yaw), Pi, 1e-5f);

  PressAndSettle({Right});
  EXPECT_EQ(RaceSettings.colour, 1);
  EXPECT_EQ(ModelsDrawnInLastFrame(), 5);
  // Colour 1 takes the slot's swatch 1, loaded from the car's second paint file, and the body's
  // texture 1 is set to that handle.
  const int swatch = PaintSwatches[slot][1];
  EXPECT_EQ(PreviewSlots[slot].paint, swatch);
  EXPECT_EQ(LoadedFile(swatch), CarCatalogue[HandlingTypeCars[HANDLING_DYNAMIC][slot]].paints[1]);
  const kit::KitCall* paint = LastCall("MV1SetTextureGraphHandle", PreviewSlots[slot].body, 1);
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->i[1], swatch);

  // The camera moved in one frame and the car stays put on the transmission screen.
  EXPECT_EQ(FrontEndState.cameraEye.x, 80.0f);
  EXPECT_EQ(FrontEndState.cameraEye.y, 30.0f);
  EXPECT_EQ(FrontEndState.cameraEye.z, -190.0f);
  PressAndSettle({X});
  EXPECT_EQ(ModelsDrawnInLastFrame(), 5);
  EXPECT_EQ(FrontEndState.cameraEye.x, 80.0f);
  EXPECT_EQ(FrontEndState.cameraEye.y, 0.0f);
  EXPECT_EQ(FrontEndState.cameraEye.z, 170.0f);

  // Back to the car screen: the first paints again and the camera back where it started.
  PressAndSettle({{KEY_INPUT_Z}, {KEY_INPUT_Z}});
  EXPECT_EQ(CurrentScreen(), "car");
  EXPECT_EQ(RaceSettings.colour, 0);
  EXPECT_EQ(PreviewSlots[slot].paint, PaintSwatches[slot][0]);
  // Going back two screens resets the colour to 0 and restores the car-screen camera at x 0, z
  // -250.
  EXPECT_EQ(FrontEndState.cameraEye.z, -250.0f);
  EXPECT_EQ(FrontEndState.cameraEye.x, 0.0f);
}

TEST_F(CarouselTest, TwoToneCarsWearTheirSecondPaint) {
  ReachTypeScreen(HANDLING_DYNAMIC);
  RunMenuFrame(X);
  // The cursor starts on the SPRINT-86, which takes its second paint at once; the Moca does not
  // until the cursor reaches it.
  const kit::KitCall* second = LastCall("MV1SetTextureGraphHandle", PreviewSlots[0].body, 2);
  ASSERT_NE(second, nullptr);
  // The first car takes texture 2 in the car screen's first frame, while slot 3 has had none so
  // far.
  EXPECT_EQ(LoadedFile(second->i[1]), "Graph\\0Black.png");
  EXPECT_EQ(LastCall("MV1SetTextureGraphHandle", PreviewSlots[3].body, 2), nullptr);

  struct SecondPaint {
    int colour;
    int swatchColour;
  };
  // The SPRINT-86 wears black over its first three colours, its own colour on the others.
  for (const SecondPaint& want : {SecondPaint{1, 7}, SecondPaint{2, 7}}) {
    // Each round goes back to the car screen and returns with X and the Rights, so the second
    // paint is worked out again for the new colour; colours 1 and 2 both expect swatch 7.
    PressAndSettle({{KEY_INPUT_Z}});
    PressAndSettle(Join({X}, Repeat(Right, want.colour)));
    EXPECT_EQ(PreviewSlots[0].secondPaint, PaintSwatches[0][want.swatchColour]);
  }
}

TEST_F(CarouselTest, TheTunedBodyShowsOnEveryCar) {
  // Unlocking tuned in the save before the menu starts lets A toggle the tuned body on the car
  // screen.
  StartMenu([] { SaveData.tunedUnlocked = 1; });
  PressAndSettle(Join(ChordsToScreen("car"), {{KEY_INPUT_A}}));
  for (int tuned : {1, 0}) {
    HeadlessClearCalls();
    RunIdleFrames(1);
    int standard = 0, tunedFrames = 0;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op != "ModelMesh" || !IsBody(call.handle)) continue;
      // Mesh indices 0 and 2 are counted as the standard body and 1 and 3 as the tuned one; each
      // round expects only one set to appear on any body.
      if (call.i[0] == 0 || call.i[0] == 2) ++standard;
      if (call.i[0] == 1 || call.i[0] == 3) ++tunedFrames;
    }
    EXPECT_EQ(standard > 0, tuned == 0);
    EXPECT_EQ(tunedFrames > 0, tuned == 1);
    // A toggles tuned back, so the second round checks the standard body.
    PressAndSettle({{KEY_INPUT_A}});
  }
}

TEST_F(CarouselTest, EveryCarScreenConfirmationReloadsTheSwatches) {
  ReachTypeScreen(HANDLING_BALANCE);
  PressAndSettle({X, X});
  // Remembers one swatch handle of the last balance slot, to show that it is replaced.
  const int first = PaintSwatches[6][9];
  HeadlessClearCalls();
  PressAndSettle({Right, {KEY_INPUT_Z}, X});
  EXPECT_EQ(CurrentScreen(), "colour");
  EXPECT_EQ(RaceSettings.colour, 0);
  // The new confirmation deletes and reloads all ten swatches of all seven balance slots, 70 of
  // each call, and the colour starts again at 0.
  EXPECT_EQ(CountKitCalls("DeleteGraph"), 7 * 10);
  EXPECT_EQ(CountKitCalls("LoadGraph"), 7 * 10);
  EXPECT_NE(PaintSwatches[6][9], first);
  EXPECT_GT(PaintSwatches[6][9], 0);
}

// Asset names are matched without regard to letter case.
std::string Lower(std::string text) {
  // Passing each char through unsigned char keeps std::tolower's argument in range for bytes above
  // 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return text;
}

// frontAxle and rearAxle give the tyre pairs' positions along the car, and halfTrack each tyre's
// sideways distance from the car's centre line.
struct PreviewCarCase {
  int type, slot;
  const char* light;
  const char* secondPaint;  // null: a car of one paint
  const char* leftTyre;
  const char* rightTyre;
  float frontAxle, rearAxle, halfTrack;
};

TEST_F(CarouselTest, EveryPreviewCarWearsItsUnlitLightAndSecondPaintAndStandsOnItsLeftAndRightTyres) {
  // The three tyre name spellings differ only in letter case; the checks below compare them
  // through Lower.
  const char* const tire[2] = {"Model\\Tire_L.mqo", "Model\\Tire_R.mqo"};
  const char* const Tire2[2] = {"Model\\Tire2_L.mqo", "Model\\Tire2_R.mqo"};
  const char* const tire2[2] = {"Model\\tire2_L.mqo", "Model\\tire2_R.mqo"};
  const std::vector<PreviewCarCase> cases = {
      {0, 0, "Graph\\80_light.png", nullptr, tire[0], tire[1], 62.0f, -64.0f, 36.0f},
      {0, 1, "Graph\\R32_light.png", nullptr, tire[0], tire[1], 52.8f, -77.8f, 36.0f},
      {0, 2, "Graph\\R34_light.png", nullptr, tire[0], tire[1], 54.0f, -79.0f, 36.0f},
      {0, 3, "Graph\\Z33_light.png", nullptr, tire[0], tire[1], 59.0f, -73.0f, 37.0f},
      {0, 4, "Graph\\acty_light.png", nullptr, tire[0], tire[1], 50.0f, -64.0f, 27.0f},
      {1, 0, "Graph\\FD3S_light.png", nullptr, tire[0], tire[1], 61.8f, -60.0f, 35.0f},
      {1, 1, "Graph\\S15_light.png", nullptr, tire[0], tire[1], 58.0f, -66.6f, 35.0f},
      {1, 2, "Graph\\FC3S_light.png", nullptr, tire2[0], tire2[1], 59.8f, -58.8f, 36.0f},
      {1, 3, "Graph\\S13_light.png", "Graph\\0TitanGray.png", tire2[0], tire2[1], 55.0f, -69.0f, 34.0f},
      {1, 4, "Graph\\GDBC_light.png", nullptr, tire2[0], tire2[1], 50.0f, -74.0f, 34.0f},
      {1, 5, "Graph\\CT9A_light.png", nullptr, tire2[0], tire2[1], 48.0f, -77.4f, 35.0f},
      {1, 6, "Graph\\CZ9A_light.png", nullptr, tire2[0], tire2[1], 52.0f, -77.6f, 36.0f},
      {2, 0, "Graph\\86_light.png", "Graph\\0Black.png", Tire2[0], Tire2[1], 53.8f, -64.8f, 35.0f},
      {2, 1, "Graph\\AP1_light.png", nullptr, tire[0], tire[1], 60.0f, -57.0f, 34.0f},
      {2, 2, "Graph\\NA1_light.png", nullptr, tire[0], tire[1], 68.0f, -58.0f, 37.0f},
      {2, 3, "Graph\\EA11R_light.png", "Graph\\0Black.png", tire[0], tire[1], 49.8f, -52.8f, 26.0f},
      {2, 4, "Graph\\ft86_light.png", nullptr, tire[0], tire[1], 55.8f, -74.8f, 34.0f},
      {2, 5, "Graph\\HSV_light.png", nullptr, tire[0], tire[1], 67.8f, -68.8f, 40.0f},
  };
  for (const PreviewCarCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << ", slot " << c.slot);
    StartTestKit();
    InitFrontEnd();
    HeadlessClearCalls();
    LoadPreviewCars(c.type);
    // The chosen car on the transmission screen, facing the camera as it did at set-up.
    FrontEndState.titleScreen = 0;
    FrontEndState.transmissionScreen = 1;
    RaceSettings.handlingType = c.type;
    RaceSettings.carSlot = c.slot;
    UpdatePreviewCars();

    const PreviewSlot& slot = PreviewSlots[c.slot];
    const kit::KitCall* light = LastCall("MV1SetTextureGraphHandle", slot.body, 0);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(Lower(LoadedFile(light->i[1])), Lower(c.light));
    const kit::KitCall* second = LastCall("MV1SetTextureGraphHandle", slot.body, 2);
    if (c.secondPaint) {
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(LoadedFile(second->i[1]), c.secondPaint);
    } else {
      EXPECT_EQ(second, nullptr);
    }

    // Facing (0, 0, -1) the car's right side is -x: the right tyres stand there, the front ones at
    // -z. Each tyre is placed and drawn.
    const float x = 120.0f + 360.0f * c.slot;
    struct Tyre {
      const char* file;
      float x, z;
    };
    // Facing -z, the front pair stands at z -frontAxle and the rear at -rearAxle; with rearAxle
    // negative the rear pair lands at positive z, 64 for the first mild car.
    const Tyre expected[4] = {{c.rightTyre, x - c.halfTrack, -c.frontAxle},
                              {c.leftTyre, x + c.halfTrack, -c.frontAxle},
                              {c.rightTyre, x - c.halfTrack, -c.rearAxle},
                              {c.leftTyre, x + c.halfTrack, -c.rearAxle}};
    for (const Tyre& want : expected) {
      int found = 0;
      for (int tyre : slot.tyres) {
        const kit::KitCall* placed = LastCall("MV1SetPosition", tyre, 0);
        if (!placed || Lower(LoadedFile(tyre)) != Lower(want.file)) continue;
        // Every tyre is expected at y -40 exactly; x and z allow 1e-3 for float rounding.
        if (std::fabs(placed->f[0] - want.x) < 1e-3f && placed->f[1] == -40.0f &&
            std::fabs(placed->f[2] - want.z) < 1e-3f) {
          ++found;
          EXPECT_TRUE(std::any_of(HeadlessCalls().begin(), HeadlessCalls().end(), [&](const kit::KitCall& call) {
            return call.op == "MV1DrawModel" && call.handle == tyre && call.i[0] > 0;
          }));
        }
      }
      // Exactly one of the four tyres must match each expected file and spot, so no spot is taken
      // twice.
      EXPECT_EQ(found, 1) << want.file << " at (" << want.x << ", " << want.z << ")";
    }
  }
}

struct TurnCase {
  float yawBefore;
  float headingAngle;  // atan2(heading.x, heading.z)
  // The yaw after the first and after the second TurnPreviewCars call.
  float yawAfterOne, yawAfterTwo;
};

TEST_F(CarouselTest, EachTurningStepMovesACarAtMostAQuarterTurnTheShortWayRound) {
  const float quarter = Pi / 2;
  // One case per slot: every step turns all seven.
  const TurnCase cases[PreviewSlotCount] = {
      {0.0f, 0.3f, 0.3f, 0.3f},
      {0.0f, 1.5f, 1.5f, 1.5f},
      {0.0f, 2.0f, quarter, 2.0f},
      {0.0f, -2.0f, -quarter, -2.0f},
      {3.0f, -3.0f, -3.0f, -3.0f},                     // across ±π: a small step
      {3.0f, -1.0f, 3.0f + quarter, -1.0f},            // across ±π: a quarter turn, then the rest
      {-3.0f, 1.0f, -3.0f - quarter, 1.0f},
  };
  StartTestKit();
  LoadPreviewCars(HANDLING_BALANCE);
  for (int k = 0; k < PreviewSlotCount; ++k) {
    PreviewSlots[k].yaw = cases[k].yawBefore;
    PreviewSlots[k].heading = VGet(std::sin(cases[k].headingAngle), 0.0f, std::cos(cases[k].headingAngle));
  }
  // Slots 0 and 1 lie within a quarter turn and arrive in one step. Slot 2 needs 2 radians, so it
  // stops at π/2 and finishes in step two. Slot 5 goes from 3 to -1 the short way through π, 2.28
  // radians: first to 3 + π/2 ≈ 4.57, left unwrapped, then to -1. Slot 6 is the mirror of slot 5.
  for (int step = 1; step <= 2; ++step) {
    HeadlessClearCalls();
    TurnPreviewCars();
    for (int k = 0; k < PreviewSlotCount; ++k) {
      SCOPED_TRACE(::testing::Message() << "slot " << k << ", step " << step);
      const float want = step == 1 ? cases[k].yawAfterOne : cases[k].yawAfterTwo;
      EXPECT_NEAR(PreviewSlots[k].yaw, want, 1e-5f);
      // The body and its tyres are drawn turned by yaw + π.
      const PreviewSlot& slot = PreviewSlots[k];
      for (int model : {slot.body, slot.tyres[0], slot.tyres[1], slot.tyres[2], slot.tyres[3]}) {
        const kit::KitCall* turned = LastCall("MV1SetRotationXYZ", model, 0);
        ASSERT_NE(turned, nullptr);
        // The rotation is about y alone; x and z stay 0.
        EXPECT_EQ(turned->f[0], 0.0f);
        EXPECT_NEAR(turned->f[1], want + Pi, 1e-5f);
        EXPECT_EQ(turned->f[2], 0.0f);
      }
    }
  }
}

struct TwoToneCase {
  int type, slot;
  std::vector<std::pair<int, int>> swatchByColour;  // colour chosen, colour of the second paint's swatch
  int swatchAfterBack;
};

TEST_F(CarouselTest, TheColourScreenGivesTheTwoToneCarsTheirSecondPaintsByColour) {
  const std::vector<TwoToneCase> cases = {
      {HANDLING_DYNAMIC, 0, {{0, 7}, {2, 7}, {3, 3}, {9, 9}}, 7},
      {HANDLING_DYNAMIC, 3, {{0, 4}, {4, 4}, {5, 5}, {9, 9}}, 4},
      {HANDLING_BALANCE, 3, {{0, 6}, {1, 6}, {2, 9}, {3, 3}, {9, 9}}, 6},
  };
  for (const TwoToneCase& c : cases) {
    // Raises the dynamic car and colour limits before the menu reads the save, so colour 9 can be
    // chosen.
    StartMenu([] {
      SaveData.dynamicCarLimit = 5;
      SaveData.colourLimit = 9;
    });
    std::vector<KeyChord> chords = ChordsToScreen("type");
    // Types start at balance, so one Right reaches dynamic.
    if (c.type == HANDLING_DYNAMIC) chords.push_back(Right);
    chords.push_back(X);
    chords = Join(Join(chords, Repeat(Right, c.slot)), {X});
    PressAndSettle(chords);
    ASSERT_EQ(CurrentScreen(), "colour");
    ASSERT_EQ(RaceSettings.carSlot, c.slot);
    const int body = PreviewSlots[c.slot].body;

    // The colour screen assigns the paints; the preview applies them in the next frame.
    auto expectSecondPaint = [&](int swatchColour) {
      const int swatch = PaintSwatches[c.slot][swatchColour];
      EXPECT_EQ(PreviewSlots[c.slot].secondPaint, swatch);
      const kit::KitCall* second = LastCall("MV1SetTextureGraphHandle", body, 2);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second->i[1], swatch);
      int others = 0;
      for (const kit::KitCall& call : HeadlessCalls()) {
        if (call.op == "MV1SetTextureGraphHandle" && call.i[0] == 2 && call.handle != body) ++others;
      }
      // No other body gets a texture 2 call in that frame, so the second paint reaches the chosen
      // car alone.
      EXPECT_EQ(others, 0);
    };
    for (const auto& [colour, swatchColour] : c.swatchByColour) {
      SCOPED_TRACE(::testing::Message() << "type " << c.type << ", slot " << c.slot << ", colour " << colour);
      // The colour is written directly rather than pressed; clearing the record between the two
      // frames leaves LastCall only the frame that applies the paint.
      RaceSettings.colour = colour;
      RunIdleFrames(1);
      HeadlessClearCalls();
      RunIdleFrames(1);
      expectSecondPaint(swatchColour);
    }
    // Back to the car screen: the colour-0 second paint again.
    SCOPED_TRACE(::testing::Message() << "type " << c.type << ", slot " << c.slot << ", back");
    // Going back resets the colour to 0, so the second paint returns to the colour-0 swatch, 7 for
    // dynamic slot 0.
    RunMenuFrame({KEY_INPUT_Z});
    ASSERT_EQ(CurrentScreen(), "car");
    HeadlessClearCalls();
    RunIdleFrames(1);
    expectSecondPaint(c.swatchAfterBack);
  }
}

}  // namespace
