// What one picture may cost the kit: its size, its scans, its file, and the memory set aside for
// it, each bounded so that any picture the kit takes decodes in a moment on one core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace kit {

// The game's pictures are at most 640 x 480 (its screen) and model textures a few hundred pixels.
// A million pixels (4 MB decoded, a 1024 x 1024 texture) leaves room for pictures far finer than
// that, and decodes in under a quarter of a second on one core whatever the layout (a 16-bit,
// interlaced or 1-bit PNG, a progressive JPEG at the scan bound); four times as many took twice that.
constexpr int64_t kMaxImagePixels = int64_t{1} << 20;
// A long strip within the pixel budget still has to fit a texture.
constexpr int kMaxImageSide = 2048;

// Encoders write about ten scans to a progressive JPEG; each further scan is another pass over
// every block of the picture before its first row comes out.
constexpr int kMaxJpegScans = 40;

// Every picture within the pixel budget is smaller than this stored uncompressed at 16 bits a
// channel (8 MB), with as much again for metadata (colour profiles, camera data, text).
constexpr size_t kMaxImageFileBytes = size_t{16} << 20;

// False for sizes the kit does not take (a forged or corrupt header), before anything is allocated.
inline bool ImageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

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
