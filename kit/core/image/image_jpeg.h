// The JPEG decoder behind DecodeImageBytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/seams/image_pixels.h"

namespace kit {

// A whole JPEG file in memory; nullptr when it is corrupt or ends early.
std::shared_ptr<ImagePixels> DecodeJpeg(const std::vector<uint8_t>& bytes);

}  // namespace kit
