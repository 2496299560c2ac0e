// Files of the sample asset set, written byte-for-byte the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// An RGBA image, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Writes a file, making its folder; false (with a line on stderr) when it cannot.
bool WriteFile(const std::string& path, const std::string& bytes);
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace assetgen
