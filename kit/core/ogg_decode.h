// Ogg Vorbis files decoded whole into memory at load, so playback never touches the disk.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// A decoded sound: interleaved stereo frames (left, right) at the file's own sample rate.
struct PcmClip {
  int sampleRate = 0;
  std::vector<float> samples;

  size_t FrameCount() const { return samples.size() / 2; }
};

// The whole file as stereo PCM: mono is doubled, channels past the second are dropped. Null, with
// the reason in *error, when the file cannot be opened or is not an intact Ogg Vorbis stream.
std::shared_ptr<const PcmClip> DecodeOggFile(const std::string& path, std::string* error);

}  // namespace kit
