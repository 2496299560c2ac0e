#include "frontend/preview_carousel.h"

PreviewSlot PreviewSlots[PreviewSlotCount];

void LoadPreviewCars(int) {}
void UpdatePreviewCars() {}
void TurnPreviewCars() {}
void DrawPreviewCars() {}
void FreePreviewCars() {}
