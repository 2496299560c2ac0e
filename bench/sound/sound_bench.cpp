// The cost of the mixer in a race: 12 buffers playing at 48 kHz, each retuned every game frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "kit/core/sound_mixer.h"

namespace {

// The mixer's output rate; the mix is timed in blocks of one game frame of it.
constexpr int kRate = kit::SoundMixer::kOutputRate;
// Output frames mixed per game frame at 60 frames a second; at 48000 Hz that is 800.
constexpr int kFrameBlock = kRate / 60;

// Samples interleave left and right, the right the left negated, at 44100 Hz: one second gives
// 44100 frames, 88200 floats.
std::shared_ptr<const kit::PcmClip> StereoTone(double seconds, double hz) {
  auto clip = std::make_shared<kit::PcmClip>();
  clip->sampleRate = 44100;
  const int frames = static_cast<int>(seconds * clip->sampleRate);
  for (int i = 0; i < frames; ++i) {
    const float v = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * hz * i / clip->sampleRate));
    clip->samples.push_back(v);
    clip->samples.push_back(-v);
  }
  return clip;
}

void BM_MixTwelveBuffersRetunedEveryFrame(benchmark::State& state) {
  kit::SoundMixer mixer;
  std::vector<int> sounds;
  for (int s = 0; s < 4; ++s) {
    const int sound = mixer.Add(StereoTone(1.0 + s, 220.0 * (s + 1)), 3);
    mixer.SetLoopStartMs(sound, 100);
    mixer.SetVolume(sound, 60 + 60 * s);
    // Four sounds, each started three times, give the twelve buffers that play together.
    for (int b = 0; b < 3; ++b) mixer.Play(sound, true, true);
    sounds.push_back(sound);
  }
  std::vector<float> out(2 * kFrameBlock);
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (size_t s = 0; s < sounds.size(); ++s)
      mixer.SetRate(sounds[s], 38000 + ((frame * 7 + static_cast<int>(s) * 13) % 120) * 520);
    mixer.Mix(out.data(), kFrameBlock);
    benchmark::DoNotOptimize(out.data());
    ++frame;
  }
  // Share of one core: time spent mixing per second of sound mixed, in percent.
  const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Seconds of sound mixed, one game frame per iteration: 600 iterations of 800 frames at 48000 Hz
  // make 10 s, so 0.5 s spent reads 5 percent.
  const double mixed = static_cast<double>(state.iterations()) * kFrameBlock / kRate;
  state.counters["core_percent"] = 100.0 * spent / mixed;
}
BENCHMARK(BM_MixTwelveBuffersRetunedEveryFrame);

}  // namespace

BENCHMARK_MAIN();
