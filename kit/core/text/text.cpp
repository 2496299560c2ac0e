// Fonts of the default face and printf-formatted text drawn from the glyph atlas.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "kit/core/base/call_log.h"
#include "kit/core/base/handles.h"
#include "kit/core/base/memory.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/render.h"
#include "kit/core/text/font_raster.h"
#include "kit/core/text/glyph_atlas.h"
#include "kit/core/text/text.h"
#include "kit/kit_text.h"

namespace kit {
namespace {

// The settings a font handle stands for: size is the pixel size asked of the default face, and
// bold emboldens each glyph's outline.
struct Font {
  int size = 16;
  bool bold = false;
  int edge = 0;  // outline width in pixels; 0: none
};

// Used by DrawFormatString, which takes no handle.
constexpr Font kDefaultFont{16, false, 0};
// Outlines are drawn in black, under the text.
constexpr unsigned kEdgeColour = 0x000000;

// Made at first use and kept for the process; emptied by InitFontToHandle and DxLib_End.
HandleTable<Font>& Fonts() {
  static HandleTable<Font> fonts;
  return fonts;
}

// The first pass formats a copy of args, because vsnprintf uses up the va_list it reads. A
// 300-character result gives length 300, which does not fit the 256 bytes, so a string of 301 is
// written from the original args and the terminator is trimmed. A negative length gives empty
// text.
std::string Format(const char* format, va_list args) {
  if (!format) return {};
  va_list copy;
  va_copy(copy, args);
  char small[256];
  const int length = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (length < 0) return {};
  if (static_cast<size_t>(length) < sizeof small) return std::string(small, static_cast<size_t>(length));
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

// A glyph of zero size, such as a space, adds no vertices, but the caller still moves the pen.
// Texture coordinates are fractions of the atlas: g.x 512 gives u0 0.5.
void AddGlyphQuad(std::vector<render::Vertex2D>& out, const AtlasGlyph& g, int penX, int baseline, unsigned colour) {
  if (g.width == 0 || g.height == 0) return;
  const float x0 = static_cast<float>(penX + g.left), y0 = static_cast<float>(baseline - g.top);
  const float x1 = x0 + g.width, y1 = y0 + g.height;
  const float scale = 1.0f / kGlyphAtlasSize;
  const float u0 = g.x * scale, v0 = g.y * scale, u1 = (g.x + g.width) * scale, v1 = (g.y + g.height) * scale;
  const uint8_t r = static_cast<uint8_t>(colour >> 16), gr = static_cast<uint8_t>(colour >> 8),
                b = static_cast<uint8_t>(colour);
  const render::Vertex2D tl{x0, y0, u0, v0, r, gr, b, 255}, tr{x1, y0, u1, v0, r, gr, b, 255},
      br{x1, y1, u1, v1, r, gr, b, 255}, bl{x0, y1, u0, v1, r, gr, b, 255};
  out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

// Lays the text out from (x, y), its top left; a newline starts a line below. Outlines go first so
// that no letter's outline covers its neighbour. False when the atlas started over midway.
bool LayOut(const Font& font, const std::u32string& text, int x, int y, unsigned colour, const LineMetrics& line,
            std::vector<render::Vertex2D>& out) {
  // Held so that the end can tell whether FindGlyph started the atlas over, which would leave
  // earlier quads pointing into the old buffer.
  const std::shared_ptr<ImagePixels> atlas = GlyphAtlasPixels();
  // Pass 0 runs only for edged fonts and draws the grown glyphs in black. Pass 1 draws the
  // letters, and the pen starts from x again for each pass.
  for (int pass = font.edge > 0 ? 0 : 1; pass < 2; ++pass) {
    int pen = x, baseline = y + line.ascent;
    for (char32_t cp : text) {
      if (cp == U'\n') {
        pen = x;
        baseline += line.height;
        continue;
      }
      AtlasGlyph glyph;
      // A code point the face lacks is skipped and does not move the pen.
      if (!FindGlyph(cp, font.size, font.bold, pass == 0 ? font.edge : 0, glyph)) continue;
      AddGlyphQuad(out, glyph, pen, baseline, pass == 0 ? kEdgeColour : colour);
      pen += glyph.advance;  // an outline keeps the advance of its letter
    }
  }
  return GlyphAtlasPixels() == atlas;
}

int DrawText(const char* op, int fontHandle, const Font* font, int x, int y, unsigned colour, const std::string& text) {
  // The call is logged before the null check, so a draw with an unknown handle is recorded too and
  // returns -1. An unstarted kit or empty text returns 0 and draws nothing.
  LogCall(op, fontHandle, {x, y, font ? font->size : 0, font ? font->edge : 0}, {}, colour, text.c_str());
  if (!font) return -1;
  LineMetrics line;
  if (!KitStarted() || text.empty() || !GetLineMetrics(font->size, line)) return 0;
  const std::u32string codepoints = DecodeUtf8(text);
  std::vector<render::Vertex2D> vertices;
  // After a restart, laying the text out again puts every glyph in the new buffer.
  if (!LayOut(*font, codepoints, x, y, colour, line, vertices)) {
    vertices.clear();
    LayOut(*font, codepoints, x, y, colour, line, vertices);
  }
  if (vertices.empty()) return 0;
  render::Draw2D kind;
  // The texture is taken after layout, so it is the buffer the glyph coordinates refer to.
  kind.texture = GlyphAtlasPixels();
  kind.blend = true;
  render::DrawTriangles2D(kind, vertices.data(), static_cast<int>(vertices.size()));
  return 0;
}

}  // namespace

// Unlike InitFontToHandle, this also empties the atlas.
void FreeAllFonts() {
  Fonts().Clear();
  ClearGlyphAtlas();
}

}  // namespace kit

int CreateFontToHandle(const char* fontName, int size, int thick, int fontType, int charSet, int edgeSize, int italic,
                       int handle) {
  (void)fontName, (void)charSet, (void)italic, (void)handle;
  kit::Font font;
  // A negative size gives 16. Zero, or anything over 256, fails below with -1.
  font.size = size < 0 ? kit::kDefaultFont.size : size;
  // Thickness 0..9 with 6 the face's own weight; heavier settings embolden.
  font.bold = (thick < 0 ? 6 : thick) >= 7;
  // An edged type with edgeSize -1 gets 1 pixel, and 20 is cut to 16. A negative fontType gets no
  // edge.
  font.edge = (fontType >= 0 && (fontType & DX_FONTTYPE_EDGE)) ? (edgeSize < 0 ? 1 : std::min(edgeSize, 16)) : 0;
  kit::LineMetrics line;
  int result = -1;
  // Line metrics are fetched only to check that the face opens at this size.
  if (font.size > 0 && font.size <= 256 && kit::GetLineMetrics(font.size, line)) {
    result = kit::Fonts().Add(std::make_unique<kit::Font>(font));
  }
  kit::LogCall("CreateFontToHandle", result, {size, thick, fontType, edgeSize});
  return result;
}

int DrawFormatString(int x, int y, unsigned int color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = kit::Format(format, args);
  va_end(args);
  return kit::DrawText("DrawFormatString", 0, &kit::kDefaultFont, x, y, color, text);
}

int DrawFormatStringToHandle(int x, int y, unsigned int color, int fontHandle, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = kit::Format(format, args);
  va_end(args);
  return kit::DrawText("DrawFormatStringToHandle", fontHandle, kit::Fonts().Find(fontHandle), x, y, color, text);
}

int InitFontToHandle() {
  kit::LogCall("InitFontToHandle");
  // Only the handles go. The atlas keeps its glyphs.
  kit::Fonts().Clear();
  kit::ReturnFreedMemoryLater();
  return 0;
}
