// The choice of decoder for an image file's bytes, for whichever thread needs its pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/seams/image_pixels.h"

namespace kit {

// A whole PNG or JPEG file in memory, told apart by its signature; nullptr when it is neither, is
// truncated or corrupt, or when its pixels are beyond the picture budget or do not fit in memory.
std::shared_ptr<ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes);

}  // namespace kit
