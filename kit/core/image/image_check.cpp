#include "kit/core/image/image_check.h"

#include <zlib.h>

#include <algorithm>

#include "kit/core/image/image_decode.h"

namespace kit {
namespace {

uint32_t Big32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

int Big16(const uint8_t* p) { return p[0] << 8 | p[1]; }

// Deflate writes at least one byte for every 1032 it stands for, however plain the data.
constexpr uint64_t kMostInflation = 1032;

// The fewest bytes the pixels of a PNG with this header hold once inflated: whole rows of packed
// samples, leaving out the filter bytes. 0 for a colour type the decoder refuses anyway.
uint64_t LeastPixelBytes(uint32_t width, uint32_t height, int depth, int colourType) {
  static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const int channels = colourType >= 0 && colourType <= 6 ? kChannels[colourType] : 0;
  const uint64_t rowBits = static_cast<uint64_t>(width) * static_cast<uint64_t>(channels * depth);
  return (rowBits + 7) / 8 * height;
}

// Walks the chunk lengths only, so a file cut short is caught without inflating anything, and so
// is one whose compressed pixels are too few for the size its header gives (a forged header would
// otherwise have the decoder set aside the whole picture before finding out).
bool PngLooksWhole(const std::vector<uint8_t>& bytes) {
  constexpr size_t kHeaderEnd = 8 + 8 + 13 + 4;
  if (bytes.size() < kHeaderEnd) return false;
  const uint8_t* ihdr = bytes.data() + 8;
  if (Big32(ihdr) != 13 || !std::equal(ihdr + 4, ihdr + 8, "IHDR")) return false;
  const uLong crc = crc32(crc32(0, nullptr, 0), ihdr + 4, 17);
  if (crc != Big32(ihdr + 21)) return false;
  const uint32_t width = Big32(ihdr + 8), height = Big32(ihdr + 12);
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  if (!ImageSizeAllowed(static_cast<int>(width), static_cast<int>(height))) return false;
  const uint64_t leastPixelBytes = LeastPixelBytes(width, height, ihdr[16], ihdr[17]);
  uint64_t compressedBytes = 0;
  size_t at = kHeaderEnd;
  while (bytes.size() - at >= 12) {
    const uint32_t length = Big32(bytes.data() + at);
    if (length > 0x7FFFFFFF || length > bytes.size() - at - 12) return false;
    if (std::equal(bytes.data() + at + 4, bytes.data() + at + 8, "IDAT")) compressedBytes += length;
    if (std::equal(bytes.data() + at + 4, bytes.data() + at + 8, "IEND"))
      return compressedBytes * kMostInflation >= leastPixelBytes;
    at += 12 + length;
  }
  return false;
}

bool IsFrameHeader(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first scan; an end marker after it means the coded data is
// all there (0xFF inside coded data is always followed by 0x00 or a restart number).
bool JpegLooksWhole(const std::vector<uint8_t>& bytes) {
  bool sized = false;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return false;
    const int marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const size_t length = static_cast<size_t>(Big16(bytes.data() + at + 2));
    if (length < 2 || length > bytes.size() - at - 2) return false;
    if (IsFrameHeader(marker)) {
      if (length < 8) return false;
      sized = ImageSizeAllowed(Big16(bytes.data() + at + 7), Big16(bytes.data() + at + 5));
      if (!sized) return false;
    }
    if (marker == 0xDA) {
      static const uint8_t kEnd[] = {0xFF, 0xD9};
      const auto scan = bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + length);
      return sized && std::search(scan, bytes.end(), kEnd, kEnd + 2) != bytes.end();
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool ImageLooksWhole(const std::vector<uint8_t>& bytes) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return PngLooksWhole(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return JpegLooksWhole(bytes);
  return false;
}

}  // namespace kit
