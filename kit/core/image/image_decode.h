// The decoders behind DecodeImageFile.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "kit/core/image/images.h"

namespace kit {

// False for sizes the kit does not take (a forged or corrupt header), before anything is allocated.
bool ImageSizeAllowed(int width, int height);
// Runs allocate (a resize, a reserve) and tells whether it got its memory, instead of throwing.
template <typename Allocate>
bool TryAllocate(const Allocate& allocate) {
  try {
    allocate();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace kit
