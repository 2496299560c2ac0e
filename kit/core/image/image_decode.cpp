// PNG decoding and the choice of decoder by the file's signature.
#include <png.h>

#include <algorithm>
#include <fstream>

#include "kit/core/image/image_decode.h"
#include "kit/core/image/images.h"

namespace kit {
namespace {

std::shared_ptr<const ImagePixels> DecodePng(const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  if (!ImageSizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height))) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto pixels = std::make_shared<ImagePixels>();
  pixels->width = static_cast<int>(image.width);
  pixels->height = static_cast<int>(image.height);
  pixels->rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels->rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return pixels;
}

}  // namespace

bool ImageSizeAllowed(int width, int height) {
  // Anything bigger than this is a corrupt header, not one of the game's pictures.
  constexpr int kMaxSide = 16384;
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

std::vector<uint8_t> ReadImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

std::shared_ptr<const ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 4, bytes.begin())) return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  return nullptr;
}

std::shared_ptr<const ImagePixels> DecodeImageFile(const std::string& path) {
  return DecodeImageBytes(ReadImageFile(path));
}

}  // namespace kit
