// Small image files written by the tests and benchmarks themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// width x height RGBA pixels, rows top to bottom.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// RGB from the RGBA pixels, at high quality.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir();
