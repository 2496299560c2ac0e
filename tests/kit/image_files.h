// Small image files written by the tests and benchmarks themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// width x height RGBA pixels, rows top to bottom.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// The same, interlaced (seven passes).
bool WriteInterlacedPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// PNGs put together chunk by chunk, each chunk with a good checksum, for damage no encoder writes.
struct PngChunk {
  std::string type;
  std::vector<uint8_t> data;
  // The length the chunk claims, when it is not the length of its data.
  int64_t claimedLength = -1;
};
// The signature, a header for width x height 8-bit RGBA, the chunks and the end chunk.
std::vector<uint8_t> BuildPng(uint32_t width, uint32_t height, const std::vector<PngChunk>& chunks);
// The compressed pixel data of a blank width x height 8-bit RGBA picture, as one chunk.
PngChunk BlankPixels(uint32_t width, uint32_t height);
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes);
// Every whole chunk's checksum after the signature made to match its bytes again.
void ResealChunks(std::vector<uint8_t>& png);
// RGB from the RGBA pixels, at high quality.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir();
