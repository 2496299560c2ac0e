/*
 * Draws shapes and text into a Picture in software. Every pixel write goes through Blend, which
 * composites a colour with a coverage from 0 to 1 and skips pixels outside the picture, so shapes
 * may run off its edges. Circles and lines take their coverage from each pixel centre's distance
 * to their edge. Text comes from kit::RasterizeText, shrunk until it fits a width and stamped
 * through its alpha.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

#include "kit/core/text/font_raster.h"

namespace assetgen {
namespace {

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

uint8_t Mix(uint8_t a, uint8_t b, float t) {
  // Linear mix rounded to the nearest value: Mix(0, 255, 0.5) gives 127.5, stored as 128.
  return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

// The text at a size no wider than maxWidth (sizes step down until it fits).
kit::TextBitmap FitText(const std::string& utf8, int size, int maxWidth) {
  kit::TextBitmap text = kit::RasterizeText(utf8, size, true);
  while (text.width > maxWidth && size > 6) {
    // Scales the size by how far the text overshoots, minus one so each pass is strictly smaller:
    // size 20 at width 300 with maxWidth 200 gives 20*200/300-1 = 12. Size 6 is the floor, so text
    // may stay too wide.
    size = std::max(6, size * maxWidth / text.width - 1);
    text = kit::RasterizeText(utf8, size, true);
  }
  return text;
}

void Stamp(Picture& p, const kit::TextBitmap& text, int x, int y, Rgba c) {
  for (int row = 0; row < text.height; ++row)
    for (int col = 0; col < text.width; ++col) {
      const uint8_t a = text.alpha[static_cast<size_t>(row) * text.width + col];
      if (a) Blend(p, x + col, y + row, c, a / 255.0f);
    }
}

}  // namespace

Picture MakePicture(int width, int height, Rgba fill) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = fill.r;
    p.rgba[i + 1] = fill.g;
    p.rgba[i + 2] = fill.b;
    p.rgba[i + 3] = fill.a;
  }
  return p;
}

void Blend(Picture& p, int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
  uint8_t* d = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  // Source-over with straight alpha: half coverage of opaque white on opaque black gives sa 0.5,
  // da 1, oa 1 and colour 127.5, stored as 128.
  const float sa = Clamp01(coverage) * c.a / 255.0f;
  const float da = d[3] / 255.0f;
  const float oa = sa + da * (1 - sa);
  // Both are transparent: the pixel is left as is rather than divided by zero.
  if (oa <= 0) return;
  const uint8_t src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i)
    d[i] = static_cast<uint8_t>(std::lround((src[i] * sa + d[i] * da * (1 - sa)) / oa));
  d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void FillRect(Picture& p, int x0, int y0, int x1, int y1, Rgba c) {
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) Blend(p, x, y, c);
}

void FillGradient(Picture& p, int x0, int y0, int x1, int y1, Rgba top, Rgba bottom) {
  for (int y = y0; y < y1; ++y) {
    // t runs from 0 at the first row to 1 at the last, so three rows get 0, 0.5 and 1. A single
    // row takes the top colour.
    const float t = y1 - y0 > 1 ? static_cast<float>(y - y0) / (y1 - y0 - 1) : 0;
    const Rgba c{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t), Mix(top.a, bottom.a, t)};
    FillRect(p, x0, y, x1, y + 1, c);
  }
}

void FrameRect(Picture& p, int x0, int y0, int x1, int y1, int thickness, Rgba c) {
  FillRect(p, x0, y0, x1, y0 + thickness, c);
  FillRect(p, x0, y1 - thickness, x1, y1, c);
  // The sides stop short of the top and bottom strips, so a translucent colour is not blended
  // twice at the corners.
  FillRect(p, x0, y0 + thickness, x0 + thickness, y1 - thickness, c);
  FillRect(p, x1 - thickness, y0 + thickness, x1, y1 - thickness, c);
}

void FillCircle(Picture& p, float cx, float cy, float radius, Rgba c) {
  for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
    for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Pixel centres within radius - 0.5 are fully covered, fading to nothing one pixel further
      // out.
      Blend(p, x, y, c, radius + 0.5f - d);
    }
}

void DrawLine(Picture& p, float x0, float y0, float x1, float y1, float width, Rgba c) {
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor keeps a zero-length line from dividing by zero; clamping t below then draws it as a
  // dot and gives longer lines round ends.
  const float lengthSq = std::max(1e-6f, dx * dx + dy * dy);
  const int left = static_cast<int>(std::min(x0, x1) - width - 1), right = static_cast<int>(std::max(x0, x1) + width + 1);
  const int top = static_cast<int>(std::min(y0, y1) - width - 1), bottom = static_cast<int>(std::max(y0, y1) + width + 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      const float t = Clamp01((px * dx + py * dy) / lengthSq);
      const float d = std::hypot(px - t * dx, py - t * dy);
      Blend(p, x, y, c, width / 2 + 0.5f - d);
    }
}

void FillPolygon(Picture& p, const float* xy, int corners, Rgba c) {
  for (int y = 0; y < p.height; ++y) {
    const float sy = y + 0.5f;
    for (int x = 0; x < p.width; ++x) {
      const float sx = x + 0.5f;
      bool inside = false;
      for (int i = 0, j = corners - 1; i < corners; j = i++) {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Even-odd crossing test at the pixel centre. The straddle check means yj - yi is never
        // zero. Coverage is all or nothing, and every pixel of the picture is tested.
        if ((yi > sy) != (yj > sy) && sx < (xj - xi) * (sy - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) Blend(p, x, y, c);
    }
  }
}

int DrawText(Picture& p, const std::string& utf8, int x, int y, int size, Rgba c, int maxWidth) {
  const kit::TextBitmap text = FitText(utf8, size, maxWidth);
  Stamp(p, text, x, y, c);
  return text.width;
}

void DrawTextCentred(Picture& p, const std::string& utf8, int cx, int cy, int size, Rgba fill, Rgba edge,
                     int edgeWidth, int maxWidth) {
  // The outline widens the text by edgeWidth on each side, so the text is fitted to what is left.
  const kit::TextBitmap text = FitText(utf8, size, maxWidth - 2 * edgeWidth);
  const int x = cx - text.width / 2, y = cy - text.height / 2;
  // The outline stamps the text at every offset in a disc of radius about edgeWidth, which is the
  // 8 neighbours for a width of 1. The fill goes on last, on top.
  for (int dy = -edgeWidth; dy <= edgeWidth; ++dy)
    for (int dx = -edgeWidth; dx <= edgeWidth; ++dx)
      if ((dx || dy) && dx * dx + dy * dy <= edgeWidth * edgeWidth + 1) Stamp(p, text, x + dx, y + dy, edge);
  Stamp(p, text, x, y, fill);
}

}  // namespace assetgen
