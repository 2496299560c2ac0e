// The PNG decoder behind DecodeImageBytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/seams/image_pixels.h"

namespace kit {

// A whole PNG file in memory as 8-bit sRGB RGBA; nullptr when it is corrupt or ends early, or when
// its pixels are beyond the picture budget or do not fit in memory.
std::shared_ptr<ImagePixels> DecodePng(const std::vector<uint8_t>& bytes);

}  // namespace kit
