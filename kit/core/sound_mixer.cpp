#include "kit/core/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {
namespace {

// The quietest audible volume (1) lies this far below full volume (255).
constexpr float kVolumeSpanDb = 30.0f;
// Far beyond any rate the game asks for; keeps one output frame from skipping whole seconds.
constexpr int kMaxRateHz = 1000000;
// Fading cut-off buffers wait for the next mix; a stalled device must not let them pile up.
constexpr size_t kMaxTails = 64;
// Plenty for any sound; a wild buffer count must not reserve memory by the gigabyte.
constexpr int kMaxBuffers = 32;

}  // namespace

float VolumeToGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= 255) return 1.0f;
  const float db = (static_cast<float>(volume) - 255.0f) / 255.0f * kVolumeSpanDb;
  return std::pow(10.0f, db / 20.0f);
}

int SoundMixer::Add(std::shared_ptr<const PcmClip> clip, int buffers) {
  auto sound = std::make_unique<Sound>();
  sound->rateHz = clip->sampleRate;
  sound->clip = std::move(clip);
  sound->buffers.resize(static_cast<size_t>(std::clamp(buffers, 1, kMaxBuffers)));
  std::lock_guard<std::mutex> lock(mutex_);
  return sounds_.Add(std::move(sound));
}

void SoundMixer::Clear() {
  HandleTable<Sound> dropped;
  std::vector<Tail> droppedTails;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(dropped, sounds_);
    std::swap(droppedTails, tails_);
  }
  // The decoded clips are freed here, outside the lock, so the audio thread never waits on it.
}

int SoundMixer::Play(int handle, bool loop, bool fromStart) {
  std::lock_guard<std::mutex> lock(mutex_);
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  Buffer& buffer = sound->buffers[sound->nextBuffer];
  sound->nextBuffer = (sound->nextBuffer + 1) % sound->buffers.size();
  CutOff(*sound, buffer);
  if (fromStart || buffer.position >= static_cast<double>(sound->clip->FrameCount())) buffer.position = 0.0;
  buffer.playing = sound->clip->FrameCount() > 0;
  buffer.looping = loop;
  buffer.step = sound->Step();
  buffer.gain = sound->gain;
  return 0;
}

int SoundMixer::Stop(int handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  for (Buffer& buffer : sound->buffers) {
    CutOff(*sound, buffer);
    buffer.playing = false;
  }
  return 0;
}

int SoundMixer::Check(int handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  for (const Buffer& buffer : sound->buffers)
    if (buffer.playing) return 1;
  return 0;
}

int SoundMixer::SetVolume(int handle, int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  sound->gain = VolumeToGain(volume);
  return 0;
}

int SoundMixer::SetRate(int handle, int hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  sound->rateHz = hz <= 0 ? sound->clip->sampleRate : std::min(hz, kMaxRateHz);
  return 0;
}

int SoundMixer::SetLoopStartMs(int handle, int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  const size_t frame = static_cast<size_t>(std::max(ms, 0)) * static_cast<size_t>(sound->clip->sampleRate) / 1000;
  // A loop start past the end would leave nothing to loop; the whole sound loops instead.
  sound->loopFrame = frame < sound->clip->FrameCount() ? frame : 0;
  return 0;
}

void SoundMixer::CutOff(const Sound& sound, Buffer& buffer) {
  if (buffer.playing && tails_.size() < kMaxTails) tails_.push_back({sound.clip, sound.loopFrame, buffer});
}

void SoundMixer::WrapOrEnd(size_t frameCount, size_t loopFrame, Buffer& buffer) {
  const double end = static_cast<double>(frameCount);
  if (buffer.position < end) return;
  if (buffer.looping) {
    const double loopStart = static_cast<double>(loopFrame);
    buffer.position = loopStart + std::fmod(buffer.position - end, end - loopStart);
    if (buffer.position >= end) buffer.position = loopStart;
  } else {
    buffer.playing = false;
    buffer.position = 0.0;
  }
}

void SoundMixer::MixBuffer(const PcmClip& clip, size_t loopFrame, double targetStep, float targetGain,
                           Buffer& buffer, float* out, int frames) {
  const float* samples = clip.samples.data();
  const size_t count = clip.FrameCount();
  // Rate and volume glide across the block instead of jumping at its start, so a change every
  // frame neither clicks nor zips.
  const double stepChange = (targetStep - buffer.step) / frames;
  const float gainChange = (targetGain - buffer.gain) / static_cast<float>(frames);
  double step = buffer.step;
  float gain = buffer.gain;
  for (int i = 0; i < frames; ++i) {
    step += stepChange;
    gain += gainChange;
    const size_t at = static_cast<size_t>(buffer.position);
    const float frac = static_cast<float>(buffer.position - static_cast<double>(at));
    // The frame after the last is the loop start when looping and silence when not.
    size_t next = at + 1;
    float nextLeft = 0.0f, nextRight = 0.0f;
    if (next >= count && buffer.looping) next = loopFrame;
    if (next < count) {
      nextLeft = samples[2 * next];
      nextRight = samples[2 * next + 1];
    }
    const float left = samples[2 * at], right = samples[2 * at + 1];
    out[2 * i] += gain * (left + (nextLeft - left) * frac);
    out[2 * i + 1] += gain * (right + (nextRight - right) * frac);
    buffer.position += step;
    WrapOrEnd(count, loopFrame, buffer);
    if (!buffer.playing) break;
  }
  buffer.step = targetStep;
  buffer.gain = targetGain;
}

void SoundMixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : sounds_.Items()) {
    Sound& sound = *entry.second;
    for (Buffer& buffer : sound.buffers)
      if (buffer.playing) MixBuffer(*sound.clip, sound.loopFrame, sound.Step(), sound.gain, buffer, out, frames);
  }
  for (Tail& tail : tails_) MixBuffer(*tail.clip, tail.loopFrame, tail.buffer.step, 0.0f, tail.buffer, out, frames);
  tails_.clear();
}

void SoundMixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  tails_.clear();
  for (const auto& entry : sounds_.Items()) {
    Sound& sound = *entry.second;
    for (Buffer& buffer : sound.buffers) {
      if (!buffer.playing) continue;
      buffer.position += static_cast<double>(frames) * sound.Step();
      WrapOrEnd(sound.clip->FrameCount(), sound.loopFrame, buffer);
      buffer.step = sound.Step();
      buffer.gain = sound.gain;
    }
  }
}

}  // namespace kit
