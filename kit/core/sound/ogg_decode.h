// Ogg Vorbis files: decoded whole into memory, or opened for decoding piece by piece while they
// play, so a long track costs neither the time nor the memory of its whole length at load.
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

// A sound decoded on request, any stretch of it at a time, in the same stereo frames as PcmClip.
// Not thread-safe: one thread at a time reads it.
class PcmStream {
 public:
  virtual ~PcmStream() = default;
  virtual int SampleRate() const = 0;
  virtual size_t FrameCount() const = 0;
  // Writes `frames` stereo frames from `first` on into out, seeking only when the last read did not
  // end there. False, with the unreadable rest silent, when the data past the checks is damaged.
  virtual bool Read(size_t first, size_t frames, float* out) = 0;
};

// The file as a stream: mono is doubled, channels past the second are dropped; a chained file
// plays its streams one after another. The file is read once and its compressed bytes kept for
// the stream; opening decodes no audio. Null, with the reason in *error, when the file cannot be
// read, fails the structure check of OggCheck (ogg_check.h: whole pages, a few streams of one
// layout, headers of a few MB, codebooks the decoder can hold) or gives a sample rate outside 1 to
// 384000 Hz. A read that fails is the stream's last: from then on it reads silence, and one line on
// stderr names the file.
std::unique_ptr<PcmStream> OpenOggFile(const std::string& path, std::string* error);

// The whole file decoded at once, for tests and benches; null, with the reason in *error, when
// OpenOggFile refuses it or part of it does not decode.
std::shared_ptr<const PcmClip> DecodeOggFile(const std::string& path, std::string* error);

}  // namespace kit
