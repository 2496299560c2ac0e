// Text rendered in the kit's default face (a Japanese gothic found through fontconfig).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height coverage, rows top to bottom
};

// UTF-8 text at a pixel size, its top left at the bitmap's origin; empty when no face is found.
TextBitmap RasterizeText(const std::string& utf8, int pixelSize, bool bold);

}  // namespace kit
