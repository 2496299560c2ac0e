/*
 * WritePng checks a Picture's size and encodes it as an RGBA PNG in memory through libpng. It then
 * hands the bytes to WriteFile, which makes the parent folders and writes the bytes.
 */
#include "tools/assetgen/asset_writers.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace assetgen {
namespace {

void MakeParentFolders(const std::string& path) {
  // The search starts after index 0, so a leading slash makes no empty-named folder. mkdir errors
  // are ignored and show up later as the fopen failure.
  for (size_t i = path.find('/', 1); i != std::string::npos; i = path.find('/', i + 1)) {
    mkdir(path.substr(0, i).c_str(), 0755);
  }
}

}  // namespace

bool WriteFile(const std::string& path, const std::string& bytes) {
  MakeParentFolders(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write. The close result counts because buffered data may
  // only fail on close.
  return std::fclose(f) == 0 && ok;
}

bool WritePng(const std::string& path, const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    std::fprintf(stderr, "assetgen: bad picture for %s\n", path.c_str());
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A null buffer only measures the encoded size; the second call fills the string.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr)) return false;
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr)) return false;
  bytes.resize(size);
  return WriteFile(path, bytes);
}

}  // namespace assetgen
