// The decoders behind DecodeImageFile.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/image/images.h"

namespace kit {

// False for sizes no real image has (a corrupt header), before anything is allocated.
bool ImageSizeAllowed(int width, int height);
// A whole JPEG file in memory; nullptr when it is corrupt or ends early.
std::shared_ptr<const ImagePixels> DecodeJpeg(const std::vector<uint8_t>& bytes);

}  // namespace kit
