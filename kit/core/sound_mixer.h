// The loaded sounds and their playback buffers, mixed into one stereo stream. The audio thread
// calls Mix while the game thread plays, stops and retunes sounds; every method takes the lock,
// and none holds it for more than one pass over the buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/core/handles.h"
#include "kit/core/ogg_decode.h"

namespace kit {

// Gain of the kit's volume scale: 0 silent, 255 full, even steps in decibels between, so small
// volumes stay audible.
float VolumeToGain(int volume);

class SoundMixer {
 public:
  static constexpr int kOutputRate = 48000;

  // A new sound with `buffers` playback buffers; its handle.
  int Add(std::shared_ptr<const PcmClip> clip, int buffers);
  // Drops every sound; playing buffers fall silent at once.
  void Clear();

  // The next buffer of the sound round-robin, stopped, rewound (unless fromStart is false, when it
  // carries on from where it stopped) and started. 0, or -1 for an unknown handle.
  int Play(int handle, bool loop, bool fromStart);
  int Stop(int handle);
  // 1 while any buffer of the sound plays, 0 when none does, -1 for an unknown handle.
  int Check(int handle) const;
  int SetVolume(int handle, int volume);
  // Playback rate in frames of the file per second; 0 or less restores the file's own rate.
  int SetRate(int handle, int hz);
  // Where a looped buffer carries on after the end, in milliseconds from the start.
  int SetLoopStartMs(int handle, int ms);

  // Overwrites `frames` stereo frames of out with the sum of every playing buffer.
  void Mix(float* out, int frames);
  // Moves every playing buffer on as Mix would, producing nothing (no device to feed).
  void Advance(int64_t frames);

 private:
  struct Buffer {
    double position = 0.0;  // in frames of the file, fractional between two of them
    bool playing = false;
    bool looping = false;
    // The step and gain the last mix ended on; the next one glides from there to the new values.
    double step = 0.0;
    float gain = 0.0f;
  };
  struct Sound {
    std::shared_ptr<const PcmClip> clip;
    std::vector<Buffer> buffers;
    size_t nextBuffer = 0;
    float gain = 1.0f;
    int rateHz = 0;
    size_t loopFrame = 0;

    double Step() const { return static_cast<double>(rateHz) / kOutputRate; }
  };
  // A buffer cut off while playing, faded out over the next mix instead of stopping dead.
  struct Tail {
    std::shared_ptr<const PcmClip> clip;
    size_t loopFrame = 0;
    Buffer buffer;
  };

  // Mixes the buffer into out while its step and gain glide to the targets across the block.
  static void MixBuffer(const PcmClip& clip, size_t loopFrame, double targetStep, float targetGain, Buffer& buffer,
                        float* out, int frames);
  static void WrapOrEnd(size_t frameCount, size_t loopFrame, Buffer& buffer);
  void CutOff(const Sound& sound, Buffer& buffer);

  mutable std::mutex mutex_;
  HandleTable<Sound> sounds_;
  std::vector<Tail> tails_;
};

}  // namespace kit
