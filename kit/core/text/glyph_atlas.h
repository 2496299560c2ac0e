// Glyphs of the default face rendered once and kept in one texture, so text costs no rasterising
// after its first frame.
#pragma once

#include <memory>

#include "kit/core/seams/image_pixels.h"

namespace kit {

constexpr int kGlyphAtlasSize = 1024;

struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // place in the atlas
  int left = 0, top = 0;                     // offset from the pen on the baseline (top is upward)
  int advance = 0;
};

// The glyph of a code point at a pixel size, grown by edge pixels when edge > 0 (the outline of
// an edged font); false when the face has no such glyph or cannot be found. A full atlas starts
// over in a new buffer, so glyphs found before then belong to the previous GlyphAtlasPixels().
bool FindGlyph(char32_t codepoint, int pixelSize, bool bold, int edge, AtlasGlyph& out);
// White pixels whose alpha is the glyph coverage.
std::shared_ptr<ImagePixels> GlyphAtlasPixels();
void ClearGlyphAtlas();

}  // namespace kit
