// The glyph atlas: rows of glyphs packed left to right, a row as tall as its tallest glyph.
#include "kit/core/text/glyph_atlas.h"

#include <algorithm>
#include <unordered_map>

#include "kit/core/text/font_raster.h"

namespace kit {
namespace {

struct Atlas {
  std::shared_ptr<ImagePixels> pixels;
  struct Entry {
    bool present = false;  // misses are kept too, so they are not rendered again
    AtlasGlyph glyph;
  };
  std::unordered_map<uint64_t, Entry> glyphs;
  int rowX = 0, rowY = 0, rowHeight = 0;
};

// Made at first use and kept for the process; emptied (its pixels let go) when every font is freed.
Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

uint64_t Key(char32_t codepoint, int pixelSize, bool bold, int edge) {
  return (static_cast<uint64_t>(codepoint) << 24) | (static_cast<uint64_t>(pixelSize & 0x3FFF) << 10) |
         (static_cast<uint64_t>(bold) << 9) | static_cast<uint64_t>(edge & 0x1FF);
}

// Coverage grown by radius pixels in every direction (a disc), for outlines.
GlyphImage Dilate(const GlyphImage& in, int radius) {
  GlyphImage out = in;
  out.width = in.width + 2 * radius;
  out.height = in.height + 2 * radius;
  out.left = in.left - radius;
  out.top = in.top + radius;
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      const uint8_t a = in.alpha[static_cast<size_t>(y) * in.width + x];
      if (a == 0) continue;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          uint8_t& d = out.alpha[static_cast<size_t>(y + dy + radius) * out.width + (x + dx + radius)];
          d = std::max(d, a);
        }
      }
    }
  }
  return out;
}

// A place for a w x h glyph with a pixel of gap; false when the atlas is full.
bool Reserve(Atlas& atlas, int w, int h, int& x, int& y) {
  if (w + 1 > kGlyphAtlasSize || h + 1 > kGlyphAtlasSize) return false;
  if (atlas.rowX + w + 1 > kGlyphAtlasSize) {
    atlas.rowY += atlas.rowHeight;
    atlas.rowX = 0;
    atlas.rowHeight = 0;
  }
  if (atlas.rowY + h + 1 > kGlyphAtlasSize) return false;
  x = atlas.rowX;
  y = atlas.rowY;
  atlas.rowX += w + 1;
  atlas.rowHeight = std::max(atlas.rowHeight, h + 1);
  return true;
}

void EnsurePixels(Atlas& atlas) {
  if (atlas.pixels) return;
  atlas.pixels = std::make_shared<ImagePixels>();
  atlas.pixels->width = kGlyphAtlasSize;
  atlas.pixels->height = kGlyphAtlasSize;
  atlas.pixels->alpha.resize(static_cast<size_t>(kGlyphAtlasSize) * kGlyphAtlasSize);
}

}  // namespace

bool FindGlyph(char32_t codepoint, int pixelSize, bool bold, int edge, AtlasGlyph& out) {
  Atlas& atlas = TheAtlas();
  const uint64_t key = Key(codepoint, pixelSize, bold, edge);
  auto found = atlas.glyphs.find(key);
  if (found != atlas.glyphs.end()) {
    out = found->second.glyph;
    return found->second.present;
  }
  GlyphImage image;
  if (!RenderGlyph(codepoint, pixelSize, bold, image)) {
    atlas.glyphs[key] = Atlas::Entry{};
    return false;
  }
  if (edge > 0) image = Dilate(image, edge);
  EnsurePixels(atlas);
  int x = 0, y = 0;
  if (!Reserve(atlas, image.width, image.height, x, y)) {
    ClearGlyphAtlas();
    if (!Reserve(atlas, image.width, image.height, x, y)) {
      atlas.glyphs[key] = Atlas::Entry{};
      return false;
    }
  }
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      atlas.pixels->alpha[static_cast<size_t>(y + row) * kGlyphAtlasSize + (x + col)] =
          image.alpha[static_cast<size_t>(row) * image.width + col];
    }
  }
  ++atlas.pixels->version;
  out = AtlasGlyph{x, y, image.width, image.height, image.left, image.top, image.advance};
  atlas.glyphs[key] = Atlas::Entry{true, out};
  return true;
}

std::shared_ptr<ImagePixels> GlyphAtlasPixels() {
  EnsurePixels(TheAtlas());
  return TheAtlas().pixels;
}

// Draws already batched keep the old buffer alive through their own reference.
void ClearGlyphAtlas() { TheAtlas() = Atlas{}; }

}  // namespace kit
