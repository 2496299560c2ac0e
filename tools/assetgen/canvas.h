// Drawing into a Picture: shapes with soft edges, gradients and text in the kit's face, every
// colour blended over what is already there.
#pragma once

#include <cstdint>
#include <string>

#include "tools/assetgen/asset_writers.h"

namespace assetgen {

struct Rgba {
  uint8_t r, g, b, a;
};

Picture MakePicture(int width, int height, Rgba fill);
// Blends one pixel with the colour at the given coverage 0..1; outside the picture nothing.
void Blend(Picture& p, int x, int y, Rgba c, float coverage = 1.0f);
void FillRect(Picture& p, int x0, int y0, int x1, int y1, Rgba c);
// From `top` on row y0 to `bottom` on row y1 - 1.
void FillGradient(Picture& p, int x0, int y0, int x1, int y1, Rgba top, Rgba bottom);
void FrameRect(Picture& p, int x0, int y0, int x1, int y1, int thickness, Rgba c);
void FillCircle(Picture& p, float cx, float cy, float radius, Rgba c);
void DrawLine(Picture& p, float x0, float y0, float x1, float y1, float width, Rgba c);
// A filled polygon (even-odd rule), sampled at pixel centres.
void FillPolygon(Picture& p, const float* xy, int corners, Rgba c);

// Text in the kit's face with its top left at (x, y), shrunk to fit maxWidth; nothing when the
// kit finds no face. Returns the width drawn.
int DrawText(Picture& p, const std::string& utf8, int x, int y, int size, Rgba c, int maxWidth = 1 << 20);
// Text centred on (cx, cy) with a dark edge of `edge` pixels around every stroke.
void DrawTextCentred(Picture& p, const std::string& utf8, int cx, int cy, int size, Rgba fill, Rgba edge,
                     int edgeWidth, int maxWidth);

}  // namespace assetgen
