// The sounds of Sound/: synthesised effects and music, mono at 44.1 kHz (the engine's pitch is
// scaled from that rate). Every noise source is seeded, so each run writes the same bytes; every
// looped sound runs past its loop point.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/asset_writers.h"
#include "tools/assetgen/media_parts.h"
#include "tools/assetgen/ogg_writer.h"

namespace assetgen {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

using Samples = std::vector<float>;

struct Noise {
  uint32_t state;
  // Uniform in -1..1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

// Scales the sound to `peak`. The race plays up to three copies of a one-shot at once over the
// engine and the music, so every sound keeps well below full scale: the sum of what plays together
// must leave the mixer's limit little to do.
void Normalise(Samples& s, float peak) {
  float loudest = 0;
  for (float v : s) loudest = std::fmax(loudest, std::fabs(v));
  if (loudest > 0)
    for (float& v : s) v *= peak / loudest;
}

// Rounds off the loudest moments, then scales to `peak`.
void Finish(Samples& s, float gain, float peak) {
  for (float& v : s) v = std::tanh(v * gain);
  Normalise(s, peak);
}

// Peaks by role: the engine and a hit, heard at full volume; beeps, which overlap themselves three
// times; tyre noise and music, which the game turns well down.
constexpr float kEnginePeak = 0.4f;
constexpr float kHitPeak = 0.5f;
constexpr float kBeepPeak = 0.14f;
constexpr float kTyrePeak = 0.5f;
constexpr float kMusicPeak = 0.7f;

// A sine beep with a short attack and release, added at `start` seconds.
void AddBeep(Samples& s, float start, float seconds, float frequency, float amplitude) {
  const size_t first = static_cast<size_t>(start * kRate), count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count && first + i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float envelope = std::fmin(1.0f, std::fmin(t / 0.005f, (seconds - t) / 0.03f));
    const float phase = kTwoPi * frequency * t;
    s[first + i] += amplitude * envelope * (std::sin(phase) + 0.3f * std::sin(3 * phase));
  }
}

// Two seconds of engine at a fixed 80 Hz: harmonics and a firing pulse, with noise repeated each
// second, so the second half (from the 1000 ms loop point) joins its own start without a click.
Samples Engine() {
  Samples s = Silence(2.0f);
  Noise noise{7};
  Samples grain(kRate);
  for (float& g : grain) g = noise.Next();
  float smooth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    for (int k = 1; k <= 10; ++k) v += std::sin(kTwoPi * 80.0f * k * t + k * 0.7f) / std::pow(static_cast<float>(k), 0.9f);
    const float firing = std::fmod(t * 160.0f, 1.0f);
    v += 1.2f * std::exp(-firing * 6.0f);
    smooth += 0.2f * (grain[i % kRate] - smooth);
    s[i] = 0.18f * v + 0.25f * smooth;
  }
  Finish(s, 1.0f, kEnginePeak);
  return s;
}

// Low-passed noise: the rumble of tyres scrubbing under braking.
Samples Brake() {
  Samples s = Silence(1.5f);
  Noise noise{11};
  float low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    low += 0.08f * (noise.Next() - low);
    lower += 0.02f * (low - lower);
    s[i] = (2.5f * lower + 0.6f * low) * (0.8f + 0.2f * std::sin(kTwoPi * 13 * t));
  }
  Finish(s, 1.2f, kTyrePeak);
  return s;
}

// A wavering high tone with hiss: tyres at the limit of grip.
Samples Squeal() {
  Samples s = Silence(1.5f);
  Noise noise{13};
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float frequency = 1050.0f + 60.0f * std::sin(kTwoPi * 6.5f * t) + 25.0f * std::sin(kTwoPi * 1.7f * t);
    phase += kTwoPi * frequency / kRate;
    s[i] = 0.35f * std::sin(phase) + 0.12f * std::sin(2 * phase + 0.3f) + 0.1f * noise.Next();
  }
  Finish(s, 1.0f, kTyrePeak);
  return s;
}

// A thud with a crack of noise: a car against a wall or another car.
Samples Hit() {
  Samples s = Silence(0.6f);
  Noise noise{17};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = 0.6f * std::exp(-t * 9) * std::sin(kTwoPi * (70 - 30 * t) * t) + 0.35f * std::exp(-t * 30) * noise.Next();
  }
  Finish(s, 1.0f, kHitPeak);
  return s;
}

Samples CountBeeps() {
  Samples s = Silence(2.6f);
  for (int k = 0; k < 3; ++k) AddBeep(s, static_cast<float>(k), 0.3f, 880.0f, 0.5f);
  Normalise(s, kBeepPeak);
  return s;
}

Samples GoBeep() {
  Samples s = Silence(1.2f);
  AddBeep(s, 0, 1.0f, 1760.0f, 0.5f);
  Normalise(s, kBeepPeak);
  return s;
}

// A short piece: four chords a bar each over a drum beat, bass on eighths, a soft pad and a lead
// arpeggio drawn from the chord by a seeded choice.
struct Song {
  float bpm;
  int rootNote;       // MIDI note of the key's root
  bool minor;
  int chords[4];      // scale degrees 0..6
  float seconds;
  uint32_t seed;
};

float NoteFrequency(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

Samples Music(const Song& song) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = song.minor ? kMinor : kMajor;
  auto degreeNote = [&](int degree) { return song.rootNote + scale[degree % 7] + 12 * (degree / 7); };

  Samples s = Silence(song.seconds);
  Noise noise{song.seed};
  const float beat = 60.0f / song.bpm;
  const size_t beatSamples = static_cast<size_t>(beat * kRate);
  const size_t eighth = beatSamples / 2, sixteenth = beatSamples / 4;
  const int totalBeats = static_cast<int>(song.seconds / beat) + 1;
  int leadNote = 0;
  for (int b = 0; b < totalBeats; ++b) {
    const int degree = song.chords[(b / 4) % 4];
    const size_t beatStart = static_cast<size_t>(b) * beatSamples;
    for (int step = 0; step < 4; ++step) {
      const int chordTone = static_cast<int>((noise.Next() + 1) * 1.5f) % 3;
      if (step % 2 == 0 || noise.Next() > 0.2f) leadNote = degreeNote(degree + 2 * chordTone) + 12;
      const float leadFrequency = NoteFrequency(static_cast<float>(leadNote));
      const size_t start = beatStart + static_cast<size_t>(step) * sixteenth;
      for (size_t i = 0; i < sixteenth && start + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float square = std::sin(kTwoPi * leadFrequency * t) > 0 ? 1.0f : -1.0f;
        s[start + i] += 0.07f * square * std::exp(-t * 14);
      }
    }
    for (size_t i = 0; i < beatSamples && beatStart + i < s.size(); ++i) {
      const size_t at = beatStart + i;
      const float t = static_cast<float>(i) / kRate;
      const float bassT = static_cast<float>(i % eighth) / kRate;
      const float bass = NoteFrequency(static_cast<float>(degreeNote(degree) - 24));
      float v = 0.22f * std::sin(kTwoPi * bass * bassT) * std::exp(-bassT * 5);
      for (int k = 0; k < 3; ++k) {
        const float f = NoteFrequency(static_cast<float>(degreeNote(degree + 2 * k)));
        v += 0.04f * std::sin(kTwoPi * f * static_cast<float>(at) / kRate);
      }
      v += 0.45f * std::exp(-t * 28) * std::sin(kTwoPi * (55 + 90 * std::exp(-t * 40)) * t);
      const float offBeat = static_cast<float>(i >= eighth ? i - eighth : i + beatSamples) / kRate;
      v += 0.06f * std::exp(-offBeat * 60) * noise.Next();
      if (b % 2 == 1) v += 0.12f * std::exp(-t * 22) * noise.Next();
      s[at] += v;
    }
  }
  Finish(s, 1.1f, kMusicPeak);
  return s;
}

struct SoundFile {
  const char* name;
  Samples (*make)();
};

}  // namespace

bool GenerateSounds(const std::string& root) {
  const std::string folder = root + "/Sound/";
  const SoundFile effects[] = {
      {"engine1.ogg", Engine}, {"brake.ogg", Brake},          {"squeal.ogg", Squeal},
      {"hit.ogg", Hit},        {"Count123.ogg", CountBeeps}, {"CountGO!.ogg", GoBeep},
  };
  // Each piece runs several seconds past its loop restart (21304, 23286, 13544, 10739, 1486,
  // 38997 ms; the title music restarts at 0).
  const std::pair<const char*, Song> songs[] = {
      {"11 Raruzaza.ogg", {140, 57, true, {0, 5, 2, 6}, 27, 101}},
      {"12 VAV UVARO.ogg", {150, 52, true, {0, 3, 4, 4}, 29, 102}},
      {"13 色彩 -shikisai-.ogg", {128, 60, false, {0, 4, 5, 3}, 19, 103}},
      {"14 Dovoduv ed Oduzidizid.ogg", {160, 55, true, {0, 6, 5, 6}, 16, 104}},
      {"15 something great.ogg", {132, 62, false, {3, 4, 0, 5}, 14, 105}},
      {"16 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~.ogg", {120, 58, false, {0, 5, 3, 4}, 44, 106}},
      {"17 Next Road.ogg", {110, 60, false, {0, 3, 4, 0}, 20, 107}},
  };
  bool ok = true;
  int serial = 1;
  auto write = [&](const char* name, const Samples& samples) {
    const std::string bytes = EncodeOggVorbis(1, kRate, static_cast<int>(samples.size()), -0.1f, serial++,
                                              [&samples](int frame, int) { return samples[frame]; });
    ok &= !bytes.empty() && WriteFile(folder + name, bytes);
  };
  for (const SoundFile& e : effects) write(e.name, e.make());
  for (const auto& [name, song] : songs) write(name, Music(song));
  return ok;
}

}  // namespace assetgen
