// The rotating 3D preview of the cars of one handling type.
#pragma once

#include "kit/kit_math.h"

struct PreviewSlot {
  int body;
  int tyres[4];  // front right, front left, rear right, rear left
  int light;
  int paint;
  int secondPaint;
  float frontAxle;
  float rearAxle;
  float halfTrack;
  float tyreScale;
  float yaw;                 // never reset
  VECTOR tyrePositions[4];   // front right, rear left, rear right, front left
  VECTOR rightSide;
  VECTOR leftSide;
  VECTOR position;
  VECTOR heading;
};

constexpr int PreviewSlotCount = 7;
extern PreviewSlot PreviewSlots[PreviewSlotCount];

// Frees what the slots hold, then loads every car of the type.
void LoadPreviewCars(int handlingType);
void UpdatePreviewCars();
void TurnPreviewCars();
void DrawPreviewCars();
void FreePreviewCars();

// The colour whose paint image a two-tone car wears as its second paint when it is painted in
// `colour`; -1 for a car of one paint.
int GetSecondPaintColour(int handlingType, int slot, int colour);
