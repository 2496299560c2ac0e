#include "kit/core/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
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
// The decoding thread lets others run after this many frames (under half a millisecond of work):
// woken by a load, it may share the loading thread's processor, and a whole piece would keep that
// thread waiting for a few milliseconds.
constexpr size_t kDecodeStepFrames = 4000;
// How far ahead of a playing buffer a streamed sound is kept decoded, in output frames: a second,
// far more than the decoding thread needs to catch up after a stall.
constexpr double kAheadFrames = SoundMixer::kOutputRate;
constexpr double kNotNeeded = std::numeric_limits<double>::infinity();

// How soon, in output frames, each piece of a streamed sound is needed (kNotNeeded where it is not).
using PieceNeeds = std::vector<double>;

// Marks the pieces holding file frames [first, last) as needed from `delay` output frames on, the
// later frames as the buffer reaches them at `step` file frames per output frame.
void Need(PieceNeeds& needs, size_t first, size_t last, double delay, double step) {
  for (size_t frame = first; frame < last; frame = (frame / SoundMixer::kPieceFrames + 1) * SoundMixer::kPieceFrames) {
    double& soon = needs[frame / SoundMixer::kPieceFrames];
    soon = std::min(soon, delay + static_cast<double>(frame - first) / step);
  }
}

// The stretch a buffer plays over the next second, wrapping to the loop position when it loops.
void NeedAhead(PieceNeeds& needs, size_t frameCount, size_t loopFrame, double position, bool looping, double step) {
  const size_t from = static_cast<size_t>(position);
  // Two frames more: each output frame reads the file frame after its own.
  const size_t ahead = static_cast<size_t>(kAheadFrames * step) + 2;
  Need(needs, from, std::min(frameCount, from + ahead), 0.0, step);
  if (looping && from + ahead > frameCount && loopFrame < frameCount) {
    const double untilEnd = (static_cast<double>(frameCount) - position) / step;
    Need(needs, loopFrame, std::min(frameCount, loopFrame + (from + ahead - frameCount)), untilEnd, step);
  }
}

}  // namespace

float SoftLimit(float sample) {
  const float size = std::fabs(sample);
  if (size <= kLimitThreshold) return sample;
  // tanh leaves the threshold with slope 1, so the curve joins the straight part without a kink.
  constexpr float kRoom = 1.0f - kLimitThreshold;
  return std::copysign(kLimitThreshold + kRoom * std::tanh((size - kLimitThreshold) / kRoom), sample);
}

float VolumeToGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= 255) return 1.0f;
  const float db = (static_cast<float>(volume) - 255.0f) / 255.0f * kVolumeSpanDb;
  return std::pow(10.0f, db / 20.0f);
}

SoundMixer::~SoundMixer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wakeDecoder_.notify_all();
  if (decoder_.joinable()) decoder_.join();
}

int SoundMixer::Add(std::shared_ptr<const PcmClip> whole, int buffers) {
  auto clip = std::make_shared<Clip>();
  clip->sampleRate = whole->sampleRate;
  clip->frameCount = whole->FrameCount();
  clip->whole = std::move(whole);
  return AddClip(std::move(clip), buffers);
}

int SoundMixer::AddStream(std::unique_ptr<PcmStream> stream, int buffers, bool keepWhole) {
  auto clip = std::make_shared<Clip>();
  clip->keepWhole = keepWhole;
  clip->sampleRate = stream->SampleRate();
  clip->frameCount = stream->FrameCount();
  clip->pieces.resize((clip->frameCount + kPieceFrames - 1) / kPieceFrames);
  clip->stream = std::move(stream);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!decoder_.joinable()) decoder_ = std::thread(&SoundMixer::DecodeLoop, this);
  }
  const int handle = AddClip(std::move(clip), buffers);
  wakeDecoder_.notify_one();
  return handle;
}

int SoundMixer::AddClip(std::shared_ptr<Clip> clip, int buffers) {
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
  if (fromStart || buffer.position >= static_cast<double>(sound->clip->frameCount)) buffer.position = 0.0;
  buffer.playing = sound->clip->frameCount > 0;
  buffer.looping = loop;
  buffer.step = sound->Step();
  buffer.gain = sound->gain;
  if (sound->clip->stream) wakeDecoder_.notify_one();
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
  sound->loopFrame = frame < sound->clip->frameCount ? frame : 0;
  if (sound->clip->stream) wakeDecoder_.notify_one();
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

void SoundMixer::MixBuffer(const Clip& clip, size_t loopFrame, double targetStep, float targetGain, Buffer& buffer,
                           float* out, int frames) {
  static constexpr float kSilence[2] = {0.0f, 0.0f};
  const size_t count = clip.frameCount;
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
    if (next >= count && buffer.looping) next = loopFrame;
    const float* here = clip.Frame(at);
    const float* after = next < count ? clip.Frame(next) : kSilence;
    // Not decoded yet: the buffer waits here instead of playing on through silence. The next frame
    // counts only when the position lies past this one.
    if (!here || (!after && frac != 0.0f)) break;
    if (!after) after = kSilence;
    const float left = here[0], right = here[1];
    const float nextLeft = after[0], nextRight = after[1];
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
  if (StreamsRunDry()) wakeDecoder_.notify_one();
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i]);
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
      WrapOrEnd(sound.clip->frameCount, sound.loopFrame, buffer);
      buffer.step = sound.Step();
      buffer.gain = sound.gain;
    }
  }
}

void SoundMixer::WaitForStreams() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (FindWork(nullptr).clip) {
    wakeDecoder_.notify_one();
    pieceDecoded_.wait(lock);
  }
}

size_t SoundMixer::DecodedBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t frames = 0;
  for (const auto& entry : sounds_.Items()) {
    const Clip& clip = *entry.second->clip;
    if (clip.whole) frames += clip.frameCount;
    for (size_t piece = 0; piece < clip.pieces.size(); ++piece)
      if (clip.pieces[piece]) frames += std::min(kPieceFrames, clip.frameCount - piece * kPieceFrames);
  }
  return frames * 2 * sizeof(float);
}

bool SoundMixer::StreamsRunDry() const {
  for (const auto& entry : sounds_.Items()) {
    const Sound& sound = *entry.second;
    const Clip& clip = *sound.clip;
    if (!clip.stream) continue;
    for (const Buffer& buffer : sound.buffers) {
      if (!buffer.playing) continue;
      // Where the buffer will be a second from now, past a wrap to the loop position if it loops.
      size_t reach = static_cast<size_t>(buffer.position + kAheadFrames * sound.Step());
      if (reach >= clip.frameCount) {
        const size_t past = (reach - clip.frameCount) % (clip.frameCount - sound.loopFrame);
        reach = buffer.looping ? sound.loopFrame + past : clip.frameCount - 1;
      }
      if (!clip.Frame(static_cast<size_t>(buffer.position)) || !clip.Frame(reach)) return true;
    }
  }
  return false;
}

SoundMixer::Job SoundMixer::FindWork(std::vector<std::unique_ptr<float[]>>* unwanted) {
  std::vector<std::pair<std::shared_ptr<Clip>, PieceNeeds>> clips;
  auto needsOf = [&clips](const std::shared_ptr<Clip>& clip) -> PieceNeeds& {
    for (auto& entry : clips)
      if (entry.first == clip) return entry.second;
    clips.emplace_back(clip, PieceNeeds(clip->pieces.size(), kNotNeeded));
    return clips.back().second;
  };
  for (const auto& entry : sounds_.Items()) {
    const Sound& sound = *entry.second;
    if (!sound.clip->stream) continue;
    PieceNeeds& needs = needsOf(sound.clip);
    const size_t count = sound.clip->frameCount;
    // Kept for good: the whole of a short sound, else where every play and every loop starts.
    if (sound.clip->keepWhole) Need(needs, 0, count, kAheadFrames, static_cast<double>(count));
    Need(needs, 0, std::min<size_t>(count, 1), kAheadFrames, 1.0);
    Need(needs, sound.loopFrame, std::min(count, sound.loopFrame + 1), kAheadFrames, 1.0);
    for (const Buffer& buffer : sound.buffers)
      if (buffer.playing) NeedAhead(needs, count, sound.loopFrame, buffer.position, buffer.looping, sound.Step());
  }
  for (const Tail& tail : tails_) {
    if (!tail.clip->stream) continue;
    NeedAhead(needsOf(tail.clip), tail.clip->frameCount, tail.loopFrame, tail.buffer.position, tail.buffer.looping,
              tail.buffer.step);
  }
  Job job;
  double soonest = kNotNeeded;
  for (auto& [clip, needs] : clips) {
    for (size_t piece = 0; piece < needs.size(); ++piece) {
      if (!clip->pieces[piece] && needs[piece] < soonest) {
        soonest = needs[piece];
        job = {clip, piece};
      }
      if (unwanted && clip->pieces[piece] && needs[piece] == kNotNeeded)
        unwanted->push_back(std::move(clip->pieces[piece]));
    }
  }
  return job;
}

void SoundMixer::DecodeLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Memory let go of under the lock (dropped pieces, the clip just decoded for, which a Clear may
  // have left to this thread alone), freed once the lock is released.
  std::vector<std::unique_ptr<float[]>> unwanted;
  std::shared_ptr<Clip> decodedFor;
  while (!quit_) {
    Job job = FindWork(&unwanted);
    if (!job.clip && unwanted.empty() && !decodedFor) {
      wakeDecoder_.wait(lock);
      continue;
    }
    // Only this thread reads a clip's stream, so the decoding needs no lock.
    lock.unlock();
    unwanted.clear();
    decodedFor.reset();
    std::unique_ptr<float[]> piece;
    if (job.clip) {
      const size_t first = job.piece * kPieceFrames;
      const size_t frames = std::min(kPieceFrames, job.clip->frameCount - first);
      piece = std::make_unique<float[]>(2 * frames);
      for (size_t done = 0; done < frames; done += kDecodeStepFrames) {
        job.clip->stream->Read(first + done, std::min(kDecodeStepFrames, frames - done), piece.get() + 2 * done);
        std::this_thread::yield();
      }
    }
    lock.lock();
    if (job.clip) {
      std::unique_ptr<float[]>& slot = job.clip->pieces[job.piece];
      if (!slot) slot = std::move(piece);
      if (piece) unwanted.push_back(std::move(piece));
      decodedFor = std::move(job.clip);
      pieceDecoded_.notify_all();
    }
  }
}

}  // namespace kit
