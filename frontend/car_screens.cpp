#include "frontend/car_screens.h"

#include "frontend/front_end_state.h"
#include "frontend/menu_helpers.h"
#include "frontend/paint_swatches.h"
#include "frontend/preview_carousel.h"
#include "kit/kit.h"
#include "records/car_lists.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"

namespace {

constexpr int CarouselSpacing = 360;
constexpr int CarouselStart = 120;
constexpr int ColourDelayStart = 480;

const char* const TypeDescriptions[HandlingTypeCount][2] = {
    {"ドリフトは苦手だが、", "グリップ力に長けたタイプ。"},
    {"ドリフトとグリップ力の", "バランスのとれたタイプ。"},
    {"ドリフトのキレは良いが", "クセが強く扱いにくいタイプ。"},
};

void DrawScreenBack(const char* title, int titleX) {
  DrawExtendGraph(0, 0, 640, 480, FrontEndState.menuBackImage, FALSE);
  DrawScreenHeader(title, titleX);
}

// The menu camera looks from the eye of the frame before, then the eye takes one step toward the
// screen's own place, one coordinate at a time.
void PlaceMenuCamera(float targetY) {
  SetCameraPositionAndTarget_UpVecY(FrontEndState.cameraEye, VGet(0.0f, targetY, 0.0f));
}

// The last position the cursor may reach in the type's list. The save record's limits are kept
// inside the list, so an edited file cannot move the cursor onto an empty slot.
int LastSelectableCar(int type) {
  const int last = GetHandlingTypeCarCount(type) - 1;
  int limit = last;
  if (type == HANDLING_MILD) limit = SaveData.mildCarLimit;
  if (type == HANDLING_DYNAMIC) limit = SaveData.dynamicCarLimit;
  return limit < last ? limit : last;
}

// The highest colour the cursor may reach, kept inside the ten colours of every car.
int LastSelectableColour() { return MenuClamp(SaveData.colourLimit, 0, CarColourCount - 1); }

// The paints the preview cars wear in colour c: every car its own paint, the two-tone cars their
// second paint as well.
void DressPreviewCars(int c) {
  for (int slot = 0; slot < PreviewSlotCount; ++slot) {
    PreviewSlots[slot].paint = PaintSwatches[slot][c];
    const int second = GetSecondPaintColour(RaceSettings.handlingType, slot, c);
    if (second >= 0) PreviewSlots[slot].secondPaint = PaintSwatches[slot][second];
  }
}

bool CarouselAtRest() {
  const int offset = FrontEndState.carouselOffset;
  return offset <= 0 && offset >= -CarouselSpacing * (PreviewSlotCount - 1) && offset % CarouselSpacing == 0;
}

void DrawTypeChoice() {
  const int s = FrontEndState.typeSpread;
  const int type = RaceSettings.handlingType;
  for (int logo = 0; logo < HandlingTypeCount; ++logo) {
    const int dx = (logo - 1) * s;
    DrawExtendGraph(250 + dx, 100, 400 + dx, 200, FrontEndState.typeLogos[logo], TRUE);
  }
  DrawExtendGraph(550 - s, 200, 840 - s, 400, FrontEndState.typePictures[type], TRUE);
  DrawFormatStringToHandle(10, 460 - s, MenuWhite(), FrontEndState.menuFont, "%s", TypeDescriptions[type][0]);
  DrawFormatStringToHandle(10, 490 - s, MenuWhite(), FrontEndState.menuFont, "%s", TypeDescriptions[type][1]);
}

void RunCarChoice() {
  GetCarName(RaceSettings.handlingType, RaceSettings.carSlot);
  DrawFormatStringToHandle(5, 100, MenuWhite(), FrontEndState.menuFont, "%s", NameBuffer);
  const bool tunedUnlocked = SaveData.tunedUnlocked == 1;
  if (tunedUnlocked) DrawFormatStringToHandle(5, 430, MenuWhite(), FrontEndState.menuFont, "VEW CHANGEでTUNED切り替え");

  if (KeyPressed(KEY_INPUT_RIGHT)) RaceSettings.carSlot += 1;
  if (KeyPressed(KEY_INPUT_LEFT)) RaceSettings.carSlot -= 1;
  if (tunedUnlocked && KeyPressed(KEY_INPUT_A)) RaceSettings.tuned += 1;
  // Locked cars stay on the carousel, out of the cursor's reach.
  RaceSettings.carSlot = MenuClamp(RaceSettings.carSlot, 0, LastSelectableCar(RaceSettings.handlingType));
  if (RaceSettings.tuned > 1) RaceSettings.tuned = 0;

  MenuStepToward(FrontEndState.carouselOffset, -CarouselSpacing * RaceSettings.carSlot, 40);

  // Any car's rest position will do, also one the carousel passes on its way.
  if (!CarouselAtRest()) return;
  if (MenuConfirmPressed()) {
    FrontEndState.carScreen = 0;
    FrontEndState.colourScreen = 1;
    for (auto& slot : PaintSwatches) {
      for (int swatch : slot) DeleteGraph(swatch, FALSE);
    }
    LoadPaintSwatches(RaceSettings.handlingType);
  }
  if (MenuBackPressed()) {
    FrontEndState.carScreen = 1;
    FrontEndState.carouselOffset = CarouselStart;
    RaceSettings.carSlot = 0;
    FreePreviewCars();
  }
}

}  // namespace

void RunHandlingTypeScreen() {
  DrawScreenBack("タイプセレクト", 330);
  DrawTypeChoice();
  if (FrontEndState.typeSpread < 200) FrontEndState.typeSpread += 40;

  const int b = FrontEndState.typeBoxOffset;
  DrawExtendGraph(250 + b, 100, 400 + b, 200, FrontEndState.selectBoxImage, TRUE);
  MenuStepToward(FrontEndState.typeBoxOffset, 200 * (RaceSettings.handlingType - 1), 25);

  if (KeyPressed(KEY_INPUT_RIGHT)) RaceSettings.handlingType += 1;
  if (KeyPressed(KEY_INPUT_LEFT)) RaceSettings.handlingType -= 1;
  RaceSettings.handlingType = MenuClamp(RaceSettings.handlingType, HANDLING_MILD, HANDLING_DYNAMIC);

  if (FrontEndState.typeSpread != 200) return;
  if (MenuConfirmPressed()) {
    FrontEndState.carScreen = 2;
    FrontEndState.typeSpread = 0;
    FrontEndState.typeBoxOffset = 250;
    // Every car of the type, the locked ones too: they stand on the carousel out of reach.
    LoadPreviewCars(RaceSettings.handlingType);
  }
  if (MenuBackPressed()) {
    FrontEndState.carScreen = 0;
    FrontEndState.courseScreen = 1;
    FrontEndState.typeSpread = 0;
    FrontEndState.typeBoxOffset = 250;
    RaceSettings.handlingType = HANDLING_BALANCE;
    RaceSettings.course = 0;
  }
}

void RunCarScreen() {
  DrawScreenBack("カーセレクト", 370);
  UpdatePreviewCars();
  PlaceMenuCamera(0.0f);
  VECTOR& eye = FrontEndState.cameraEye;
  if (eye.z > -250.0f) eye.z -= 60.0f;
  if (eye.x > 0.0f) eye.x -= 40.0f;
  if (eye.y > 0.0f) eye.y -= 30.0f;

  // The carousel slides in first; coming back from the colour screen it is already at rest.
  if (FrontEndState.carScreen == 2) {
    if (FrontEndState.carouselOffset > 0) {
      FrontEndState.carouselOffset -= 10;
      return;
    }
    FrontEndState.carScreen = 3;
  }
  RunCarChoice();
}

void RunColourScreen() {
  DrawScreenBack("カラーセレクト", 330);
  UpdatePreviewCars();
  PlaceMenuCamera(-20.0f);
  VECTOR& eye = FrontEndState.cameraEye;
  if (eye.z < -190.0f) eye.z += 60.0f;
  if (eye.x < 80.0f) eye.x += 40.0f;
  if (eye.y < 30.0f) eye.y += 30.0f;
  if (eye.z > -190.0f) eye.z -= 30.0f;
  if (eye.x < 80.0f) eye.x += 40.0f;
  if (eye.y < 30.0f) eye.y += 30.0f;

  const int c = RaceSettings.colour;
  DressPreviewCars(c);
  FrontEndState.colourDelay -= 50;
  if (FrontEndState.colourDelay < 0) FrontEndState.colourDelay = 0;

  const unsigned white = MenuWhite();
  DrawFormatStringToHandle(420, 290, white, FrontEndState.bigFont, "%2d", c + 1);
  DrawFormatStringToHandle(500, 320, white, FrontEndState.bigFont, "/");
  DrawFormatStringToHandle(530, 350, white, FrontEndState.bigFont, "%d", LastSelectableColour() + 1);
  GetColourName(RaceSettings.handlingType, RaceSettings.carSlot, c);
  DrawFormatStringToHandle(5, 100, white, FrontEndState.menuFont, "%s", NameBuffer);

  if (KeyPressed(KEY_INPUT_RIGHT)) RaceSettings.colour += 1;
  if (KeyPressed(KEY_INPUT_LEFT)) RaceSettings.colour -= 1;
  RaceSettings.colour = MenuClamp(RaceSettings.colour, 0, LastSelectableColour());

  if (MenuConfirmPressed() && FrontEndState.colourDelay == 0) {
    FrontEndState.colourScreen = 0;
    FrontEndState.transmissionScreen = 1;
  }
  // Back works while the delay runs; the cars go back to their first paints.
  if (MenuBackPressed()) {
    DressPreviewCars(0);
    FrontEndState.carScreen = 2;
    FrontEndState.colourScreen = 0;
    RaceSettings.colour = 0;
    FrontEndState.colourDelay = ColourDelayStart;
  }
}

void RunTransmissionScreen() {
  DrawScreenBack("ミッションセレクト", 250);
  UpdatePreviewCars();
  PlaceMenuCamera(-20.0f);
  VECTOR& eye = FrontEndState.cameraEye;
  if (eye.z < 150.0f) eye.z += 30.0f;
  if (eye.x < 80.0f) eye.x += 40.0f;
  if (eye.y > 0.0f) eye.y -= 30.0f;

  // The two labels cross: "AT" comes to rest at 120, "MT" at 420.
  DrawFormatStringToHandle(FrontEndState.atLabelX, 200, GetColor(0, 255, 255), FrontEndState.bigFont, "AT");
  DrawFormatStringToHandle(FrontEndState.mtLabelX, 200, GetColor(255, 255, 0), FrontEndState.bigFont, "MT");
  FrontEndState.mtLabelX += 40;
  FrontEndState.atLabelX -= 40;
  if (FrontEndState.atLabelX < 120) {
    FrontEndState.atLabelX = 120;
    FrontEndState.mtLabelX = 420;
  }

  const int x = FrontEndState.transmissionBoxX;
  DrawExtendGraph(x, 180, x + 140, 320, FrontEndState.selectBoxImage, TRUE);
  const bool left = KeyPressed(KEY_INPUT_LEFT);
  if (KeyPressed(KEY_INPUT_RIGHT)) RaceSettings.transmission = 1;
  if (left) RaceSettings.transmission = 0;
  if (left || RaceSettings.transmission == 0) {
    if (FrontEndState.transmissionBoxX > 100) FrontEndState.transmissionBoxX -= 50;
  } else if (FrontEndState.transmissionBoxX < 400) {
    FrontEndState.transmissionBoxX += 50;
  }

  if (MenuConfirmPressed() && FrontEndState.atLabelX == 120) {
    FrontEndState.transmissionScreen = 0;
    FrontEndState.startFlag = 1;
    StopSoundMem(FrontEndState.titleMusic);
  }
  // Back works before the labels have come to rest; they start closer together next time.
  if (MenuBackPressed()) {
    FrontEndState.colourDelay = ColourDelayStart;
    FrontEndState.colourScreen = 1;
    FrontEndState.transmissionScreen = 0;
    FrontEndState.atLabelX = 350;
    FrontEndState.mtLabelX = 250;
  }
}
