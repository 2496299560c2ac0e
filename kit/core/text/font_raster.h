// Glyphs of the kit's default face, rendered with FreeType, for the text module and RasterizeText.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct GlyphImage {
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap offset from the pen position on the baseline (top is upward)
  int advance = 0;
  std::vector<uint8_t> alpha;
};

struct LineMetrics {
  int ascent = 0;  // baseline below the text's top
  int height = 0;
};

// False when the default face cannot be found or opened.
bool GetLineMetrics(int pixelSize, LineMetrics& out);
bool RenderGlyph(char32_t codepoint, int pixelSize, bool bold, GlyphImage& out);
// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace kit
