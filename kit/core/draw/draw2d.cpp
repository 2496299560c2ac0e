// 2D drawing on the 640x480 screen: stretched images and plain-coloured shapes, in integer pixels
// with the origin at the top left. A shape covers the pixels whose centres fall inside it.
#include <algorithm>
#include <cmath>

#include "kit/core/base/call_log.h"
#include "kit/core/draw/draw_state.h"
#include "kit/core/image/images.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/render.h"
#include "kit/kit_graphics.h"

namespace kit {
namespace {

// Takes the colour as 0xRRGGBB, ignoring bits above 24, with alpha always opaque; for example
// 0x336699 gives r 0x33, g 0x66, b 0x99.
render::Vertex2D Vertex(float x, float y, unsigned colour, float u = 0, float v = 0) {
  return render::Vertex2D{x, y, u, v, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                          static_cast<uint8_t>(colour), 255};
}

void Submit(const render::Draw2D& kind, const std::vector<render::Vertex2D>& vertices) {
  // Nothing reaches the renderer before the kit has started, and neither does an empty list; the
  // callers still return 0 in both cases.
  if (KitStarted() && !vertices.empty()) render::DrawTriangles2D(kind, vertices.data(), static_cast<int>(vertices.size()));
}

void AddQuad(std::vector<render::Vertex2D>& out, float x1, float y1, float x2, float y2, unsigned colour) {
  const render::Vertex2D a = Vertex(x1, y1, colour), b = Vertex(x2, y1, colour), c = Vertex(x2, y2, colour),
                         d = Vertex(x1, y2, colour);
  // Two triangles, a-b-c and a-c-d, sharing the diagonal from the first corner to the opposite
  // one.
  out.insert(out.end(), {a, b, c, a, c, d});
}

// A band of the given width along the segment between two points.
void AddSegment(std::vector<render::Vertex2D>& out, float x1, float y1, float x2, float y2, float width,
                unsigned colour) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A zero-length segment has no direction for its sides, so it adds nothing and a line from a
  // point to itself draws no pixels.
  if (length == 0.0f) return;
  // The unit normal scaled to half the width; for example from (0,0) to (4,0) with width 2 it is
  // (0, 1), so the band runs from y -1 to y 1.
  const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
  const render::Vertex2D a = Vertex(x1 + nx, y1 + ny, colour), b = Vertex(x2 + nx, y2 + ny, colour),
                         c = Vertex(x2 - nx, y2 - ny, colour), d = Vertex(x1 - nx, y1 - ny, colour);
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace
}  // namespace kit

int DrawExtendGraph(int x1, int y1, int x2, int y2, int graphHandle, int transFlag) {
  kit::LogCall("DrawExtendGraph", graphHandle, {x1, y1, x2, y2, transFlag});
  std::shared_ptr<kit::ImagePixels> pixels = kit::GetImagePixels(graphHandle);
  if (!pixels) return -1;
  const float l = static_cast<float>(x1), t = static_cast<float>(y1), r = static_cast<float>(x2),
              b = static_cast<float>(y2);
  const unsigned white = 0xFFFFFF;
  // The corners are not sorted, so x1 greater than x2 mirrors the image; u and v run 0 to 1,
  // stretching the whole image over the rectangle.
  const kit::render::Vertex2D tl = kit::Vertex(l, t, white, 0, 0), tr = kit::Vertex(r, t, white, 1, 0),
                              br = kit::Vertex(r, b, white, 1, 1), bl = kit::Vertex(l, b, white, 0, 1);
  kit::render::Draw2D kind;
  kind.texture = std::move(pixels);
  // FALSE draws the image opaque; any other transFlag turns on blending.
  kind.blend = transFlag != FALSE;
  kind.bilinear = kit::CurrentDrawState().bilinear;
  kit::Submit(kind, {tl, tr, br, tl, br, bl});
  return 0;
}

int SetDrawMode(int drawMode) {
  kit::LogCall("SetDrawMode", 0, {drawMode});
  if (drawMode != DX_DRAWMODE_NEAREST && drawMode != DX_DRAWMODE_BILINEAR) return -1;
  kit::SetBilinear(drawMode == DX_DRAWMODE_BILINEAR);
  return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
  kit::LogCall("DrawBox", 0, {x1, y1, x2, y2, fillFlag}, {}, color);
  // The corners may come in any order; sorting them makes l,t the top-left and r,b the
  // bottom-right.
  const float l = static_cast<float>(std::min(x1, x2)), r = static_cast<float>(std::max(x1, x2));
  const float t = static_cast<float>(std::min(y1, y2)), b = static_cast<float>(std::max(y1, y2));
  std::vector<kit::render::Vertex2D> v;
  // Filled, or too narrow for a frame with a hole (2 pixels or less across), the whole rectangle
  // is filled; for example a 2x10 outline draws as a solid bar.
  if (fillFlag || r - l <= 2 || b - t <= 2) {
    kit::AddQuad(v, l, t, r, b, color);
  } else {
    // A one-pixel frame just inside the rectangle.
    kit::AddQuad(v, l, t, r, t + 1, color);
    kit::AddQuad(v, l, b - 1, r, b, color);
    // The side columns run between the top and bottom rows, so no corner pixel is drawn twice.
    kit::AddQuad(v, l, t + 1, l + 1, b - 1, color);
    kit::AddQuad(v, r - 1, t + 1, r, b - 1, color);
  }
  kit::Submit({}, v);
  return 0;
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int color, int fillFlag) {
  kit::LogCall("DrawTriangle", 0, {x1, y1, x2, y2, x3, y3, fillFlag}, {}, color);
  std::vector<kit::render::Vertex2D> v;
  // A half-pixel shift puts each corner at its pixel's centre, and the outline's band runs along
  // those centres.
  const float p[3][2] = {{x1 + 0.5f, y1 + 0.5f}, {x2 + 0.5f, y2 + 0.5f}, {x3 + 0.5f, y3 + 0.5f}};
  if (fillFlag) {
    // Corners at pixel centres, so the triangle covers the pixels its corners name.
    for (const auto& c : p) v.push_back(kit::Vertex(c[0], c[1], color));
  } else {
    // Edge k joins corner k to the next, wrapping from the third back to the first.
    for (int k = 0; k < 3; ++k) kit::AddSegment(v, p[k][0], p[k][1], p[(k + 1) % 3][0], p[(k + 1) % 3][1], 1.0f, color);
  }
  kit::Submit({}, v);
  return 0;
}

int DrawCircle(int x, int y, int r, unsigned int color, int fillFlag) {
  kit::LogCall("DrawCircle", 0, {x, y, r, fillFlag}, {}, color);
  // A radius of 0 still draws: filled it has no area, and the outline becomes a disc of radius
  // 0.5.
  if (r < 0) return -1;
  const float cx = x + 0.5f, cy = y + 0.5f;
  // About one segment per pixel of diameter, held between 16 and 180; r 5 gives 16, r 50 gives
  // 100, r 200 gives 180.
  const int segments = std::clamp(r * 2, 16, 180);
  std::vector<kit::render::Vertex2D> v;
  // Filled: the pixels within r of the centre; outline: a one-pixel ring at r.
  const float outer = fillFlag ? static_cast<float>(r) : r + 0.5f;
  // Only r 0 would make this negative; clamped to 0, it makes the ring below become a fan.
  const float inner = fillFlag ? 0.0f : std::max(0.0f, r - 0.5f);
  for (int k = 0; k < segments; ++k) {
    const float a0 = 6.2831853f * k / segments, a1 = 6.2831853f * (k + 1) / segments;
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    const kit::render::Vertex2D o0 = kit::Vertex(cx + outer * c0, cy + outer * s0, color),
                                o1 = kit::Vertex(cx + outer * c1, cy + outer * s1, color);
    // With no hole, each segment is one triangle from the centre; otherwise it is two triangles
    // between the inner and outer arcs.
    if (inner == 0.0f) {
      v.insert(v.end(), {kit::Vertex(cx, cy, color), o0, o1});
    } else {
      const kit::render::Vertex2D i0 = kit::Vertex(cx + inner * c0, cy + inner * s0, color),
                                  i1 = kit::Vertex(cx + inner * c1, cy + inner * s1, color);
      v.insert(v.end(), {i0, o0, o1, i0, o1, i1});
    }
  }
  kit::Submit({}, v);
  return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
  kit::LogCall("DrawLine", 0, {x1, y1, x2, y2, thickness}, {}, color);
  std::vector<kit::render::Vertex2D> v;
  // A thickness below 1 draws as 1, and the ends stop square at the pixel centres.
  kit::AddSegment(v, x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f, static_cast<float>(std::max(1, thickness)), color);
  kit::Submit({}, v);
  return 0;
}

unsigned int GetColor(int r, int g, int b) {
  // Each channel is clamped, so GetColor(300, -4, 128) is 0xFF0080.
  auto channel = [](int c) { return static_cast<unsigned>(std::clamp(c, 0, 255)); };
  return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

COLOR_F GetColorF(float r, float g, float b, float a) { return COLOR_F{r, g, b, a}; }
