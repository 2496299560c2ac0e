// The cost of the mixer in a race (12 buffers playing at 48 kHz, each retuned every game frame) and
// of loading a sound: decoded whole at load as before, or on the mixer's thread as now. Run with
// --benchmark_enable_random_interleaving=true --benchmark_repetitions=5 to alternate the two ways
// and compare medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "tests/kit/ogg_fixture.h"

namespace {

constexpr int kRate = kit::SoundMixer::kOutputRate;
constexpr int kFrameBlock = kRate / 60;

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
  const double mixed = static_cast<double>(state.iterations()) * kFrameBlock / kRate;
  state.counters["core_percent"] = 100.0 * spent / mixed;
}
BENCHMARK(BM_MixTwelveBuffersRetunedEveryFrame);

// The race's sample track (27 s), a three-minute one written for the bench, and the engine (2 s).
const std::string kSampleTrack = std::string(VELTRANE_GAME_DIR) + "/Sound/11 Raruzaza.ogg";
const std::string kLongTrack = "/tmp/veltrane_bench_track_" + std::to_string(getpid()) + ".ogg";
const std::string kEngine = std::string(VELTRANE_GAME_DIR) + "/Sound/engine1.ogg";

const std::string& Track(int index) { return index == 0 ? kSampleTrack : index == 1 ? kLongTrack : kEngine; }

// Adds the sound to the mixer as LoadSoundMem once did (decoded whole at load) or does now (decoded
// on the mixer's thread: the engine kept whole, music streamed).
int LoadTrack(kit::SoundMixer& mixer, const std::string& path, bool streamed) {
  std::string error;
  if (streamed) return mixer.AddStream(kit::OpenOggFile(path, &error), 3, path == kEngine);
  return mixer.Add(kit::DecodeOggFile(path, &error), 3);
}

// Loading the sound: time per load; memory held once loaded and most held while it plays a minute,
// looped at the race's loop position of the sample track.
void BM_LoadSound(benchmark::State& state) {
  const bool streamed = state.range(0) == 1;
  const std::string& path = Track(static_cast<int>(state.range(1)));
  kit::SoundMixer mixer;
  size_t loadedBytes = 0;
  for (auto _ : state) {
    mixer.Clear();
    benchmark::DoNotOptimize(LoadTrack(mixer, path, streamed));
    state.PauseTiming();
    loadedBytes = mixer.DecodedBytes();
    state.ResumeTiming();
  }
  mixer.Clear();
  const int sound = LoadTrack(mixer, path, streamed);
  mixer.SetLoopStartMs(sound, 21304);
  mixer.Play(sound, true, true);
  std::vector<float> out(2 * kFrameBlock);
  size_t playingBytes = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    mixer.WaitForStreams();
    mixer.Mix(out.data(), kFrameBlock);
    playingBytes = std::max(playingBytes, mixer.DecodedBytes());
  }
  state.counters["loaded_MB"] = static_cast<double>(loadedBytes) / 1e6;
  state.counters["playing_MB"] = static_cast<double>(playingBytes) / 1e6;
}
BENCHMARK(BM_LoadSound)
    ->ArgNames({"streamed", "sound"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The race's seven sounds loaded as LoadSoundMem loads them (sounds of five seconds or less kept
// whole): the time of the whole set-up. The decoding thread's work from one load is finished, out
// of the timing, before the next.
void BM_LoadRaceSounds(benchmark::State& state) {
  static const char* const kFiles[] = {"engine1.ogg", "brake.ogg",    "squeal.ogg",     "hit.ogg",
                                       "Count123.ogg", "CountGO!.ogg", "11 Raruzaza.ogg"};
  kit::SoundMixer mixer;
  for (auto _ : state) {
    for (const char* file : kFiles) {
      std::string error;
      auto stream = kit::OpenOggFile(std::string(VELTRANE_GAME_DIR) + "/Sound/" + file, &error);
      if (!stream) {
        state.SkipWithError(error.c_str());
        return;
      }
      const bool keepWhole = stream->FrameCount() <= 5 * static_cast<size_t>(stream->SampleRate());
      benchmark::DoNotOptimize(mixer.AddStream(std::move(stream), 3, keepWhole));
    }
    state.PauseTiming();
    mixer.WaitForStreams();
    mixer.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadRaceSounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Three minutes of a chord that keeps moving, so the encoder has real work.
  const bool written = WriteOgg(kLongTrack, 44100, 2, 44100 * 180, [](int frame, int channel) {
    const double t = frame / 44100.0;
    return static_cast<float>(0.2 * std::sin(2 * M_PI * (220 + 20 * std::sin(t)) * t) +
                              0.1 * std::sin(2 * M_PI * (330 + channel * 3) * t));
  });
  if (!written) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::remove(kLongTrack.c_str());
  return 0;
}
