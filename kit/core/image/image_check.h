// A quick look at an image file's structure, cheap enough for the loading thread.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// True when the bytes are a PNG whose header is intact, whose chunks run whole up to the end chunk
// and whose compressed pixels could hold the size its header gives, or a JPEG whose frame header
// has a sane size and whose coded data reaches the end marker. Damage inside the compressed pixels
// is left for the decoder to find.
bool ImageLooksWhole(const std::vector<uint8_t>& bytes);

}  // namespace kit
