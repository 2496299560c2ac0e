// The loaded sounds and their playback buffers, mixed into one stereo stream. The audio thread
// calls Mix while the game thread plays, stops and retunes sounds and the mixer's own decoding
// thread fills in streamed sounds; every method takes the lock, and none holds it for more than one
// pass over the buffers (the decoding itself runs outside it).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/core/base/handles.h"
#include "kit/core/sound/ogg_decode.h"

namespace kit {

// Gain of the kit's volume scale: 0 silent, 255 full, even steps in decibels between, so small
// volumes stay audible.
float VolumeToGain(int volume);

// The master output's limit: unchanged up to kLimitThreshold, above it bent smoothly (no kink, no
// state, so nothing pumps) towards full scale, which it never passes.
constexpr float kLimitThreshold = 0.70794578f;  // -3 dBFS
float SoftLimit(float sample);

class SoundMixer {
 public:
  static constexpr int kOutputRate = 48000;
  // Loaded sounds are decoded in pieces of this many frames of the file: 125 KB, under the 256 KB
  // from which the kit gives a block pages of its own (KeepLargeBlocksApart), so pieces come from
  // the heap and reuse its freed memory instead of mapping fresh pages for every piece.
  static constexpr size_t kPieceFrames = 16000;

  SoundMixer() = default;
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // A new sound, decoded already, with `buffers` playback buffers; its handle.
  int Add(std::shared_ptr<const PcmClip> clip, int buffers);
  // A new sound decoded on the mixer's own thread, so adding it decodes nothing; its first piece is
  // decoded first of all. keepWhole (short sounds): every piece follows at once and stays.
  // Otherwise (music) pieces are decoded about a second ahead of every playing buffer and dropped
  // once no buffer will reach them soon; the first piece and the one at the loop position stay.
  // Data that does not decode plays as silence.
  int AddStream(std::unique_ptr<PcmStream> stream, int buffers, bool keepWhole);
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

  // Overwrites `frames` stereo frames of out with the sum of every playing buffer, through the
  // master limit. A buffer that reaches a streamed piece not decoded yet (a sound played right after
  // loading, or a stalled decoding thread) waits there, playing, until it is: nothing is skipped.
  void Mix(float* out, int frames);
  // Moves every playing buffer on as Mix would, producing nothing (no device to feed).
  void Advance(int64_t frames);
  // Waits until every piece the playing buffers will soon reach is decoded: for tests and benches,
  // which mix faster than a device would.
  void WaitForStreams();
  // Bytes of decoded sound held: whole sounds and the streamed pieces decoded at the moment. For
  // tests and benches.
  size_t DecodedBytes() const;

 private:
  // The frames a sound plays from, held whole or as pieces decoded when needed.
  struct Clip {
    int sampleRate = 0;
    size_t frameCount = 0;
    std::shared_ptr<const PcmClip> whole;
    // Streamed: read by the decoding thread alone once added; each piece null until decoded.
    std::unique_ptr<PcmStream> stream;
    bool keepWhole = false;
    std::vector<std::unique_ptr<float[]>> pieces;

    // The stereo frame, or null when its piece is not decoded.
    const float* Frame(size_t frame) const {
      if (whole) return whole->samples.data() + 2 * frame;
      const std::unique_ptr<float[]>& piece = pieces[frame / kPieceFrames];
      return piece ? piece.get() + 2 * (frame % kPieceFrames) : nullptr;
    }
  };
  struct Buffer {
    double position = 0.0;  // in frames of the file, fractional between two of them
    bool playing = false;
    bool looping = false;
    // The step and gain the last mix ended on; the next one glides from there to the new values.
    double step = 0.0;
    float gain = 0.0f;
  };
  struct Sound {
    std::shared_ptr<Clip> clip;
    std::vector<Buffer> buffers;
    size_t nextBuffer = 0;
    float gain = 1.0f;
    int rateHz = 0;
    size_t loopFrame = 0;

    double Step() const { return static_cast<double>(rateHz) / kOutputRate; }
  };
  // A buffer cut off while playing, faded out over the next mix instead of stopping dead.
  struct Tail {
    std::shared_ptr<Clip> clip;
    size_t loopFrame = 0;
    Buffer buffer;
  };
  // A piece for the decoding thread to decode.
  struct Job {
    std::shared_ptr<Clip> clip;
    size_t piece = 0;
  };

  int AddClip(std::shared_ptr<Clip> clip, int buffers);
  // Mixes the buffer into out while its step and gain glide to the targets across the block.
  static void MixBuffer(const Clip& clip, size_t loopFrame, double targetStep, float targetGain, Buffer& buffer,
                        float* out, int frames);
  static void WrapOrEnd(size_t frameCount, size_t loopFrame, Buffer& buffer);
  void CutOff(const Sound& sound, Buffer& buffer);

  // The missing piece needed soonest (none: a null clip); with `unwanted`, also moves every decoded
  // piece that nothing needs any more into it. Under the lock.
  Job FindWork(std::vector<std::unique_ptr<float[]>>* unwanted);
  // Whether a playing buffer of a streamed sound lacks the end of its stretch ahead. Under the lock.
  bool StreamsRunDry() const;
  void DecodeLoop();

  mutable std::mutex mutex_;
  HandleTable<Sound> sounds_;
  std::vector<Tail> tails_;
  std::condition_variable wakeDecoder_;
  std::condition_variable pieceDecoded_;
  bool quit_ = false;
  std::thread decoder_;
};

}  // namespace kit
