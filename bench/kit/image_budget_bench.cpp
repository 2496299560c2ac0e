// The slowest pictures within the picture budget (a million pixels), each decoded whole on the
// calling thread from a file the bench writes first: noise in the PNG layouts that cost the decoder
// most, and colour JPEGs, baseline and progressive at the scan bound. Each should take a few tens of
// milliseconds on one core.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/image/images.h"
#include "tests/kit/image_files.h"

namespace {

constexpr int kSide = 1024;

std::vector<uint8_t> Noise() {
  std::vector<uint8_t> rgba(size_t{kSide} * kSide * 4);
  uint32_t seed = 7;
  for (uint8_t& byte : rgba) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  return rgba;
}

bool OneBitGrey(const std::string& path) { return WriteNoisePng(path, kSide, kSide, 1, PNG_COLOR_TYPE_GRAY, false); }
bool Rgba16(const std::string& path) { return WriteNoisePng(path, kSide, kSide, 16, PNG_COLOR_TYPE_RGBA, false); }
bool Rgba16Interlaced(const std::string& path) {
  return WriteNoisePng(path, kSide, kSide, 16, PNG_COLOR_TYPE_RGBA, true);
}
bool OneBitGreyInterlaced(const std::string& path) {
  return WriteNoisePng(path, kSide, kSide, 1, PNG_COLOR_TYPE_GRAY, true);
}
bool BaselineJpeg(const std::string& path) { return WriteJpeg(path, kSide, kSide, Noise()); }
bool ProgressiveJpeg(const std::string& path) { return WriteProgressiveJpeg(path, kSide, kSide, Noise(), 40); }

void BM_DecodeAtTheBudget(benchmark::State& state, bool (*write)(const std::string& path)) {
  const std::string dir = MakeTempDir();
  const std::string path = dir + "/picture";
  if (!write(path)) state.SkipWithError("cannot write the picture");
  for (auto _ : state) {
    std::string error;
    const std::shared_ptr<kit::ImagePixels> pixels = kit::DecodeImageFile(path, &error);
    if (!pixels) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(pixels);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_DecodeAtTheBudget, png_1_bit_grey, OneBitGrey)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtTheBudget, png_1_bit_grey_interlaced, OneBitGreyInterlaced)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtTheBudget, png_16_bit_rgba, Rgba16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtTheBudget, png_16_bit_rgba_interlaced, Rgba16Interlaced)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtTheBudget, jpeg_baseline, BaselineJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtTheBudget, jpeg_progressive_40_scans, ProgressiveJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
