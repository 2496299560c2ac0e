/*
 * For each car of a handling type, loads the paint images of every colour into PaintSwatches,
 * indexed by the car's place in the type's list.
 */
#include "frontend/paint_swatches.h"

#include "kit/kit_graphics.h"
#include "records/car_catalogue.h"

int PaintSwatches[HandlingTypeSlots][CarColourCount];

void LoadPaintSwatches(int type) {
  const int count = GetHandlingTypeCarCount(type);
  for (int slot = 0; slot < count; ++slot) {
    const CarCatalogueEntry& car = CarCatalogue[HandlingTypeCars[type][slot]];
    for (int colour = 0; colour < CarColourCount; ++colour) {
      PaintSwatches[slot][colour] = LoadGraph(car.paints[colour], FALSE);
    }
  }
}
