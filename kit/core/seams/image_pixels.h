// Decoded pixels as the renderer takes them: shared between image handles, the model textures made
// from them and the glyph atlas.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace kit {

// Who holds the pixels when: a decoder fills a colour picture's rgba once, and they do not change.
// The first draw that uses the picture hands them to the renderer (TakeColourPixels), the real one
// keeping them as its texture and the headless one letting them go; from then on rgba is empty and
// only the size is read here. A white image (the glyph atlas) keeps its alpha here for good: the
// text module changes it in place, bumps version, and the renderer sends it again.
struct ImagePixels {
  int width = 0;
  int height = 0;
  // width * height * 4, rows top to bottom, until the renderer takes them; empty for a white image.
  std::vector<uint8_t> rgba;
  std::vector<uint8_t> alpha;  // a white image's alpha alone (the glyph atlas), width * height
  uint64_t version = 0;        // bumped when pixels change in place (the glyph atlas)

  // For the renderer's first use of a colour picture: keeping rgba here as well would hold every
  // picture in memory twice.
  std::vector<uint8_t> TakeColourPixels() { return std::exchange(rgba, {}); }
};

}  // namespace kit
