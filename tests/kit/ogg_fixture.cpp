#include "tests/kit/ogg_fixture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/ogg_writer.h"

bool WriteOgg(const std::string& path, int rate, int channels, int frames,
              const std::function<float(int, int)>& sample) {
  const std::string bytes = assetgen::EncodeOggVorbis(channels, rate, frames, 0.4f, 1, sample);
  if (bytes.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool WriteTone(const std::string& path, double seconds, int rate, int channels) {
  const int frames = static_cast<int>(seconds * rate);
  return WriteOgg(path, rate, channels, frames, [rate](int frame, int) {
    return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * frame / rate));
  });
}

void TruncateFile(const std::string& path, long bytes) {
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(bytes));
}

long FileSize(const std::string& path) { return static_cast<long>(std::filesystem::file_size(path)); }
