#include "frontend/preview_carousel.h"

#include <cmath>

#include "frontend/front_end_state.h"
#include "kit/kit.h"
#include "records/car_lists.h"
#include "records/key_counts.h"
#include "records/pi.h"
#include "records/race_settings.h"

PreviewSlot PreviewSlots[PreviewSlotCount];

namespace {

// A full turn of the turntable takes 560 frames, or 2800 with C held.
constexpr float TurntableStep = 2.0f * Pi / 560.0f;
constexpr float SlowTurntableStep = 2.0f * Pi / 2800.0f;
constexpr int CarouselSpacing = 360;
// The car id of the S13, which the menu stands on the second tyre pair and the race on the first.
constexpr int S13CarId = 15;

// The tyres' places in PreviewSlot.tyres.
enum PreviewTyre { FRONT_RIGHT = 0, FRONT_LEFT = 1, REAR_RIGHT = 2, REAR_LEFT = 3 };
// The order in which the tyres are placed, turned and drawn, and PreviewSlot.tyrePositions' order.
constexpr PreviewTyre TyreDrawOrder[4] = {FRONT_RIGHT, REAR_LEFT, REAR_RIGHT, FRONT_LEFT};

void LoadPreviewCar(PreviewSlot& slot, int carId) {
  const CarCatalogueEntry& car = CarCatalogue[carId];
  slot.body = MV1LoadModel(car.modelFile);
  slot.light = LoadGraph(car.lightOffFile, FALSE);
  slot.paint = LoadGraph(car.paints[0], FALSE);
  if (car.secondPaints[0]) slot.secondPaint = LoadGraph(car.secondPaints[0], FALSE);
  const TyrePairFiles& tyres = TyrePairModels[carId == S13CarId ? TYRE_PAIR_TIRE2 : car.tyrePair];
  slot.tyres[FRONT_LEFT] = MV1LoadModel(tyres.left);
  slot.tyres[REAR_LEFT] = MV1LoadModel(tyres.left);
  slot.tyres[FRONT_RIGHT] = MV1LoadModel(tyres.right);
  slot.tyres[REAR_RIGHT] = MV1LoadModel(tyres.right);
  slot.frontAxle = car.frontAxle;
  slot.rearAxle = car.rearAxle;
  slot.halfTrack = car.halfTrack;
  slot.tyreScale = car.tyreScale;
}

void ShowBodyVariant(int body, int tuned) {
  if (tuned != 0 && tuned != 1) return;
  const int standard = tuned == 0 ? TRUE : FALSE;
  MV1SetFrameVisible(body, 0, standard);
  MV1SetFrameVisible(body, 2, standard);
  MV1SetFrameVisible(body, 1, !standard);
  MV1SetFrameVisible(body, 3, !standard);
}

// Textures, body variant and scale of one car.
void DressPreviewCar(const PreviewSlot& slot, int k) {
  MV1SetTextureGraphHandle(slot.body, 0, slot.light, FALSE);
  MV1SetTextureGraphHandle(slot.body, 1, slot.paint, FALSE);
  // A two-tone car takes its second paint once the cursor has reached it, and keeps it.
  if (k == RaceSettings.carSlot && GetSecondPaintColour(RaceSettings.handlingType, k, 0) >= 0) {
    MV1SetTextureGraphHandle(slot.body, 2, slot.secondPaint, FALSE);
  }
  ShowBodyVariant(slot.body, RaceSettings.tuned);
  MV1SetScale(slot.body, VGet(0.5f, 0.5f, 0.5f));
  for (int tyre : slot.tyres) MV1SetScale(tyre, VGet(slot.tyreScale, slot.tyreScale, slot.tyreScale));
}

VECTOR WheelPosition(const PreviewSlot& slot, float axle, VECTOR side) {
  return VAdd(VAdd(slot.position, VScale(slot.heading, axle)), VScale(side, slot.halfTrack));
}

void PlacePreviewTyres(PreviewSlot& slot) {
  slot.tyrePositions[0] = WheelPosition(slot, slot.frontAxle, slot.rightSide);
  slot.tyrePositions[1] = WheelPosition(slot, slot.rearAxle, slot.leftSide);
  slot.tyrePositions[2] = WheelPosition(slot, slot.rearAxle, slot.rightSide);
  slot.tyrePositions[3] = WheelPosition(slot, slot.frontAxle, slot.leftSide);
  MV1SetPosition(slot.body, slot.position);
  for (int n = 0; n < 4; ++n) MV1SetPosition(slot.tyres[TyreDrawOrder[n]], slot.tyrePositions[n]);
}

void DrawPreviewCar(const PreviewSlot& slot) {
  MV1DrawModel(slot.body);
  for (PreviewTyre tyre : TyreDrawOrder) MV1DrawModel(slot.tyres[tyre]);
}

}  // namespace

int GetSecondPaintColour(int handlingType, int slot, int colour) {
  if (handlingType == HANDLING_DYNAMIC && slot == 0) return colour <= 2 ? 7 : colour;
  if (handlingType == HANDLING_DYNAMIC && slot == 3) return colour <= 4 ? 4 : colour;
  if (handlingType == HANDLING_BALANCE && slot == 3) return colour <= 1 ? 6 : (colour == 2 ? 9 : colour);
  return -1;
}

// What the slots held goes first: a confirmation and a back press in one frame load a type while
// the car screen is already left, and the next confirmation loads again.
void LoadPreviewCars(int handlingType) {
  FreePreviewCars();
  const int count = GetHandlingTypeCarCount(handlingType);
  for (int k = 0; k < count; ++k) LoadPreviewCar(PreviewSlots[k], HandlingTypeCars[handlingType][k]);
}

void UpdatePreviewCars() {
  const MATRIX turntable = MGetRotY(TurntableStep);
  const MATRIX slowTurntable = MGetRotY(SlowTurntableStep);
  const MATRIX rightTurn = MGetRotY(Pi / 2.0f);
  const MATRIX leftTurn = MGetRotY(-Pi / 2.0f);

  for (int k = 0; k < PreviewSlotCount; ++k) {
    const int x = FrontEndState.carouselOffset + CarouselSpacing * k;
    PreviewSlots[k].position = VGet(static_cast<float>(x), -40.0f, 0.0f);
  }

  const bool carScreen = FrontEndState.carScreen == 2 || FrontEndState.carScreen == 3;
  for (int k = 0; k < PreviewSlotCount; ++k) {
    PreviewSlot& slot = PreviewSlots[k];
    DressPreviewCar(slot, k);
    slot.rightSide = VTransform(slot.heading, rightTurn);
    slot.leftSide = VTransform(slot.heading, leftTurn);
    if (carScreen) {
      slot.heading = VTransform(slot.heading, KeyHeld(KEY_INPUT_C) ? slowTurntable : turntable);
    } else if (FrontEndState.colourScreen > 0) {
      slot.heading = VGet(0.0f, 0.0f, -1.0f);
    }
    TurnPreviewCars();
    PlacePreviewTyres(slot);
  }
  DrawPreviewCars();
}

// Each call moves every car's yaw toward its heading by at most a quarter turn.
void TurnPreviewCars() {
  for (PreviewSlot& slot : PreviewSlots) {
    const float target = std::atan2(slot.heading.x, slot.heading.z);
    float d = target - slot.yaw;
    if (d < -Pi) {
      d += 2.0f * Pi;
    } else if (d > Pi) {
      d -= 2.0f * Pi;
    }
    if (std::fabs(d) < Pi / 2.0f) {
      slot.yaw = target;
    } else {
      slot.yaw += d >= Pi / 2.0f ? Pi / 2.0f : -Pi / 2.0f;
    }
    // A car model faces the direction of yaw under this rotation; yaw π faces the menu camera.
    const VECTOR rotation = VGet(0.0f, slot.yaw + Pi, 0.0f);
    MV1SetRotationXYZ(slot.body, rotation);
    for (PreviewTyre tyre : TyreDrawOrder) MV1SetRotationXYZ(slot.tyres[tyre], rotation);
  }
}

void DrawPreviewCars() {
  if (FrontEndState.carScreen > 0) {
    for (const PreviewSlot& slot : PreviewSlots) DrawPreviewCar(slot);
  } else if (FrontEndState.colourScreen > 0 || FrontEndState.transmissionScreen > 0) {
    const int k = RaceSettings.carSlot;
    if (k >= 0 && k < PreviewSlotCount) DrawPreviewCar(PreviewSlots[k]);
  }
}

// The handles go back to 0, never a kit handle, so a slot the next type does not use holds
// nothing that could name another resource.
void FreePreviewCars() {
  for (PreviewSlot& slot : PreviewSlots) {
    MV1DeleteModel(slot.body);
    MV1DeleteModel(slot.tyres[FRONT_LEFT]);
    MV1DeleteModel(slot.tyres[FRONT_RIGHT]);
    MV1DeleteModel(slot.tyres[REAR_LEFT]);
    MV1DeleteModel(slot.tyres[REAR_RIGHT]);
    DeleteGraph(slot.paint, FALSE);
    DeleteGraph(slot.secondPaint, FALSE);
    DeleteGraph(slot.light, FALSE);
    slot.body = 0;
    for (int& tyre : slot.tyres) tyre = 0;
    slot.paint = 0;
    slot.secondPaint = 0;
    slot.light = 0;
  }
}
