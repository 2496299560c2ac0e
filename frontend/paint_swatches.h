// The paint images the colour screen shows and dresses the preview cars in.
#pragma once

#include "records/car_lists.h"

// Paint images of every car of the loaded type, by slot and colour.
extern int PaintSwatches[HandlingTypeSlots][CarColourCount];

// Loads the paints of every car of the type; the slots beyond its list keep what they held.
void LoadPaintSwatches(int type);
