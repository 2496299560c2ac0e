// Decoded pixels as the renderer takes them: shared between image handles, the model textures made
// from them and the glyph atlas.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Colour pixels never change once decoded; only the glyph atlas changes in place, and it is a white
// image kept in alpha.
struct ImagePixels {
  int width = 0;
  int height = 0;
  // width * height * 4, rows top to bottom; empty for a white image, and once the renderer has
  // taken its own copy (DropColourPixels).
  mutable std::vector<uint8_t> rgba;
  std::vector<uint8_t> alpha;  // a white image's alpha alone (the glyph atlas), width * height
  uint64_t version = 0;        // bumped when pixels change in place (the glyph atlas)

  // For the renderer, once it holds the colour pixels itself: nothing reads them here after that,
  // and keeping them would hold every picture in memory twice.
  void DropColourPixels() const { std::vector<uint8_t>().swap(rgba); }
};

}  // namespace kit
