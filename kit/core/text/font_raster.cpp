// The default face: a Japanese gothic chosen by fontconfig. The file is opened once and each pixel
// size gets a size object of its own on that one face: a face per size would map the whole file
// again for every size, and the pages the glyphs touch would be resident once per mapping.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstdio>
#include <map>

#include "kit/core/text/font_raster.h"
#include "kit/text_bitmap.h"

namespace kit {
namespace {

class DefaultFace {
 public:
  ~DefaultFace() {
    // The face takes its size objects along.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    // Fontconfig keeps its configuration until told to let go of it.
    if (tried_) FcFini();
  }

  // The face set to pixelSize, or nullptr when there is no usable font.
  FT_Face At(int pixelSize) {
    if (pixelSize < 1 || pixelSize > 512 || !Open()) return nullptr;
    auto it = sizes_.find(pixelSize);
    if (it == sizes_.end()) {
      FT_Size size = nullptr;
      if (FT_New_Size(face_, &size) != 0) return nullptr;
      FT_Activate_Size(size);
      if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Size(size);
        return nullptr;
      }
      it = sizes_.emplace(pixelSize, size).first;
    }
    FT_Activate_Size(it->second);
    return face_;
  }

 private:
  bool Open() {
    if (tried_) return face_ != nullptr;
    tried_ = true;
    std::string path;
    int index = 0;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (pattern) {
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result;
      if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
    if (path.empty() || FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, path.c_str(), index, &face_) != 0) {
      face_ = nullptr;
      std::fprintf(stderr, "veltrane: no Japanese font found; text is not drawn\n");
      return false;
    }
    return true;
  }

  bool tried_ = false;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::map<int, FT_Size> sizes_;
};

// Opened at the first text and kept open for the process: the face file stays mapped and its
// sizes are set up once.
DefaultFace& Face() {
  static DefaultFace face;
  return face;
}

}  // namespace

bool GetLineMetrics(int pixelSize, LineMetrics& out) {
  FT_Face face = Face().At(pixelSize);
  if (!face) return false;
  const FT_Size_Metrics& m = face->size->metrics;
  out.ascent = static_cast<int>((m.ascender + 63) >> 6);
  out.height = out.ascent + static_cast<int>((-m.descender + 63) >> 6);
  return true;
}

bool RenderGlyph(char32_t codepoint, int pixelSize, bool bold, GlyphImage& out) {
  FT_Face face = Face().At(pixelSize);
  if (!face) return false;
  out = GlyphImage{};
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  FT_Pos extra = 0;
  if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // About one pixel of extra stroke at 32 pixels, in 26.6 units.
    extra = std::max<FT_Pos>(32, pixelSize * 2);
    FT_Outline_EmboldenXY(&slot->outline, extra, extra);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.advance = static_cast<int>((slot->advance.x + extra + 32) >> 6);
  out.alpha.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
    std::copy(row, row + out.width, out.alpha.begin() + static_cast<size_t>(y) * out.width);
  }
  return true;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char cont = static_cast<unsigned char>(text[i + k]);
      valid = (cont & 0xC0) == 0x80;
      cp = (cp << 6) | (cont & 0x3F);
    }
    out.push_back(valid ? cp : U'\uFFFD');
    i += valid ? length : 1;
  }
  return out;
}

TextBitmap RasterizeText(const std::string& utf8, int pixelSize, bool bold) {
  TextBitmap bitmap;
  LineMetrics line;
  if (!GetLineMetrics(pixelSize, line)) return bitmap;
  struct Placed {
    GlyphImage glyph;
    int x;
  };
  std::vector<Placed> placed;
  int pen = 0, width = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    GlyphImage glyph;
    if (!RenderGlyph(cp, pixelSize, bold, glyph)) continue;
    width = std::max({width, pen + glyph.advance, pen + glyph.left + glyph.width});
    const int advance = glyph.advance;
    placed.push_back({std::move(glyph), pen});
    pen += advance;
  }
  bitmap.width = width;
  bitmap.height = line.height;
  bitmap.alpha.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
  for (const Placed& p : placed) {
    for (int y = 0; y < p.glyph.height; ++y) {
      const int ty = line.ascent - p.glyph.top + y;
      if (ty < 0 || ty >= bitmap.height) continue;
      for (int x = 0; x < p.glyph.width; ++x) {
        const int tx = p.x + p.glyph.left + x;
        if (tx < 0 || tx >= bitmap.width) continue;
        uint8_t& dst = bitmap.alpha[static_cast<size_t>(ty) * bitmap.width + tx];
        dst = std::max(dst, p.glyph.alpha[static_cast<size_t>(y) * p.glyph.width + x]);
      }
    }
  }
  return bitmap;
}

}  // namespace kit
