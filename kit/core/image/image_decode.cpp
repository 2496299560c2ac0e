/*
 * Sends a file's bytes to the PNG or JPEG decoder by their leading signature, and gives nullptr
 * for anything else.
 */
#include "kit/core/image/image_decode.h"

#include <algorithm>

#include "kit/core/image/image_jpeg.h"
#include "kit/core/image/image_png.h"

namespace kit {

std::shared_ptr<ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 4, bytes.begin())) return DecodePng(bytes);
  // A JPEG begins FF D8, the start-of-image marker, then the FF of its next marker.
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  return nullptr;
}

}  // namespace kit
