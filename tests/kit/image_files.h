// Small image files written by the tests and benchmarks themselves.
#pragma once

#include <cstddef>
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
// A blank width x height picture padded with a private chunk, which decoders skip, to exactly
// `bytes` bytes; empty when the picture alone is larger.
std::vector<uint8_t> PaddedPng(uint32_t width, uint32_t height, size_t bytes);
// A blank width x height picture whose compressed pixels go on after the last row with data
// standing for `extraBytes` more, which no row needs (a few MB of it stand for gigabytes).
std::vector<uint8_t> PngInflatingPastItsRows(uint32_t width, uint32_t height, uint64_t extraBytes);
// RGB from the RGBA pixels, at high quality.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// The same as a progressive JPEG of `scans` scans (2 to 190): the DC coefficients of all three
// colours, then each colour's AC coefficients split into bands, one scan each.
bool WriteProgressiveJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          int scans);
// width x height pixels of noise in a PNG of the given bit depth and colour type, interlaced or not,
// marked as linear light: the decoder's slowest work for a picture of that size.
bool WriteNoisePng(const std::string& path, int width, int height, int depth, int colourType, bool interlaced);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir();
