#include "kit/core/image/image_check.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "kit/core/base/file_read.h"
#include "kit/core/image/image_budget.h"

namespace kit {
namespace {

const char kUnreadable[] = "not a readable PNG or JPEG";

uint32_t Big32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

int Big16(const uint8_t* p) { return p[0] << 8 | p[1]; }

// Empty when the kit takes a picture of this size.
std::string SizeProblem(int64_t width, int64_t height) {
  if (ImageSizeAllowed(width, height)) return "";
  return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
         std::to_string(kMaxImageSide) + " a side or " + std::to_string(kMaxImagePixels) + " in all";
}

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
std::string PngProblem(const std::vector<uint8_t>& bytes) {
  constexpr size_t kHeaderEnd = 8 + 8 + 13 + 4;
  if (bytes.size() < kHeaderEnd) return kUnreadable;
  const uint8_t* ihdr = bytes.data() + 8;
  if (Big32(ihdr) != 13 || !std::equal(ihdr + 4, ihdr + 8, "IHDR")) return kUnreadable;
  const uLong crc = crc32(crc32(0, nullptr, 0), ihdr + 4, 17);
  if (crc != Big32(ihdr + 21)) return kUnreadable;
  const uint32_t width = Big32(ihdr + 8), height = Big32(ihdr + 12);
  const std::string size = SizeProblem(width, height);
  if (!size.empty()) return size;
  const uint64_t leastPixelBytes = LeastPixelBytes(width, height, ihdr[16], ihdr[17]);
  uint64_t compressedBytes = 0;
  size_t at = kHeaderEnd;
  while (bytes.size() - at >= 12) {
    const uint32_t length = Big32(bytes.data() + at);
    if (length > 0x7FFFFFFF || length > bytes.size() - at - 12) return kUnreadable;
    if (std::equal(bytes.data() + at + 4, bytes.data() + at + 8, "IDAT")) compressedBytes += length;
    if (std::equal(bytes.data() + at + 4, bytes.data() + at + 8, "IEND"))
      return compressedBytes * kMostInflation >= leastPixelBytes ? "" : kUnreadable;
    at += 12 + length;
  }
  return kUnreadable;
}

bool IsFrameHeader(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Where the coded data of a scan that starts at `at` ends: at the first 0xFF that is neither a
// stuffed data byte (0xFF 0x00), a restart marker nor fill before a marker.
size_t ScanDataEnd(const std::vector<uint8_t>& bytes, size_t at) {
  for (;;) {
    const void* ff = at < bytes.size() ? std::memchr(bytes.data() + at, 0xFF, bytes.size() - at) : nullptr;
    if (!ff) return bytes.size();
    at = static_cast<size_t>(static_cast<const uint8_t*>(ff) - bytes.data());
    if (at + 1 >= bytes.size()) return bytes.size();
    const uint8_t next = bytes[at + 1];
    if (next == 0xFF) {
      ++at;
    } else if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
      at += 2;
    } else {
      return at;
    }
  }
}

// Walks every marker segment and steps over each scan's coded data up to the end marker, counting
// the scans: a progressive JPEG's decoder works through all of them before the first row comes out,
// so a file of many cheap scans is refused here rather than found out seconds into its decode.
std::string JpegProblem(const std::vector<uint8_t>& bytes) {
  bool sized = false;
  int scans = 0;
  size_t at = 2;
  while (at + 2 <= bytes.size()) {
    if (bytes[at] != 0xFF) return kUnreadable;
    const int marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9) return sized && scans > 0 ? "" : kUnreadable;
    if (at + 4 > bytes.size()) return kUnreadable;
    const size_t length = static_cast<size_t>(Big16(bytes.data() + at + 2));
    if (length < 2 || length > bytes.size() - at - 2) return kUnreadable;
    if (IsFrameHeader(marker)) {
      if (length < 8) return kUnreadable;
      const std::string size = SizeProblem(Big16(bytes.data() + at + 7), Big16(bytes.data() + at + 5));
      if (!size.empty()) return size;
      sized = true;
    }
    at += 2 + length;
    if (marker == 0xDA) {
      if (!sized) return kUnreadable;
      if (++scans > kMaxJpegScans) return "more than " + std::to_string(kMaxJpegScans) + " scans";
      at = ScanDataEnd(bytes, at);
    }
  }
  return kUnreadable;
}

std::string StructureProblem(const std::vector<uint8_t>& bytes) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return PngProblem(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return JpegProblem(bytes);
  return kUnreadable;
}

}  // namespace

bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  if (!ReadWholeFile(path, kMaxImageFileBytes, bytes, error)) return false;
  *error = StructureProblem(*bytes);
  return error->empty();
}

}  // namespace kit
