// The sounds of Sound/: synthesised effects and music, mono at 44.1 kHz (the engine's pitch is
// scaled from that rate). Every noise source is seeded, so each run writes the same bytes; every
// looped sound runs past its loop point.
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// Scales the sound to `peak`.
void Normalise(Samples& s, float peak) {
  float loudest = 0;
  for (float v : s) loudest = std::fmax(loudest, std::fabs(v));
  if (loudest > 0)
    for (float& v : s) v *= peak / loudest;
}

float DbToGain(float db) { return std::pow(10.0f, db / 20); }

float Rms(const Samples& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Levels by role, as RMS in dB of full scale of the file. The game plays the engine at full
// volume and turns the others down (race music 110, title music 100, brake 40, squeal 25 of 255:
// about 17, 18, 25 and 27 dB), so in the race the music sits 3 to 4 dB under the engine and the
// tyres 6 to 7 dB under it, and the menu is about 5 dB quieter than the race with the throttle held.
constexpr float kEngineRmsDb = -26.5f;
constexpr float kRaceMusicRmsDb = -12.5f;
constexpr float kTitleMusicRmsDb = -11.0f;
constexpr float kBrakeRmsDb = -6.5f;
constexpr float kSquealRmsDb = -6.0f;
// The beeps, while they sound, at full volume. The countdown's beeps are heard as three copies in
// step (CountBeeps), about 9.5 dB over one: a few decibels over the race with the throttle held
// (about -25 dB), like the start signal, which plays once.
constexpr float kCountBeepRmsDb = -31.0f;
constexpr float kGoBeepRmsDb = -23.0f;
// Levelled sounds peak at most here, a decibel and a half under the clipping mark of -1 dB: decoding
// gives the wave back slightly rounded, a little over its peaks.
constexpr float kPeakDb = -2.5f;

// Brings the sound to `rmsDb` with its peaks at most kPeakDb: its loudest moments are rounded off,
// the more the further they stand above the body of the sound, until they fit.
void Level(Samples& s, float rmsDb) {
  const float target = DbToGain(rmsDb), peak = DbToGain(kPeakDb);
  Normalise(s, 1.0f);
  Samples shaped;
  float rms = 0;
  for (float drive = 0.25f; drive < 100; drive *= 1.05f) {
    shaped = s;
    for (float& v : shaped) v = std::tanh(v * drive);
    rms = Rms(shaped);
    if (rms > 0 && std::tanh(drive) * target / rms <= peak) break;
  }
  if (rms > 0)
    for (float& v : shaped) v *= target / rms;
  s = std::move(shaped);
}

// The peak of a hit, heard at full volume: over everything the race loops at once it keeps under
// the mixer's limit.
constexpr float kHitPeak = 0.35f;

// A beep with a short attack and release, added at `start` seconds: a sine and its third harmonic,
// at `rmsDb` between attack and release.
void AddBeep(Samples& s, float start, float seconds, float frequency, float rmsDb) {
  // The RMS of sin + 0.3 sin 3x.
  const float amplitude = DbToGain(rmsDb) / std::sqrt((1 + 0.3f * 0.3f) / 2);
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
  Level(s, kEngineRmsDb);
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
  Level(s, kBrakeRmsDb);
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
  Level(s, kSquealRmsDb);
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
  for (float& v : s) v = std::tanh(v);
  Normalise(s, kHitPeak);
  return s;
}

// The game starts the countdown sound again in every frame of the fly-around, so each of its three
// playback buffers plays only the sound's opening before it starts over: three frames, up to 64 ms
// where the device takes sound in blocks of 1024 frames at 48 kHz. The opening is silent, so the
// fly-around is too; the beeps begin just after it, as the "3" comes on.
constexpr float kCountLeadIn = 0.07f;
// The starts of the last three frames play through, as three copies that begin on device blocks,
// within two blocks of one another. At a whole number of cycles per block (19) the copies are in
// step, and each beep comes out three times as strong as one, whichever blocks the frames fell in.
constexpr float kCountPitch = 19 * 48000.0f / 1024;

Samples CountBeeps() {
  Samples s = Silence(2.6f);
  for (int k = 0; k < 3; ++k) AddBeep(s, kCountLeadIn + static_cast<float>(k), 0.3f, kCountPitch, kCountBeepRmsDb);
  return s;
}

Samples GoBeep() {
  Samples s = Silence(1.2f);
  AddBeep(s, 0, 1.0f, 1760.0f, kGoBeepRmsDb);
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
  float rmsDb;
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
  Level(s, song.rmsDb);
  return s;
}

// The effects are short, so they take a finer encoding, which follows their rounded-off peaks more
// closely; the music keeps its files small.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = -0.1f;
// A decoded file peaks at most here, half a decibel under the clipping mark of -1 dB.
constexpr float kDecodedPeakDb = -1.5f;

// Encodes the sound and decodes it as the game will: where the decoded wave overshoots
// kDecodedPeakDb, the sound is turned down by as much and encoded again; then it is written.
bool WriteSound(const std::string& path, Samples samples, float quality, int serial) {
  const float limit = DbToGain(kDecodedPeakDb);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string bytes = EncodeOggVorbis(1, kRate, static_cast<int>(samples.size()), quality, serial,
                                              [&samples](int frame, int) { return samples[frame]; });
    if (bytes.empty()) return false;
    const float peak = DecodedPeak(bytes);
    if (peak < 0) {
      std::fprintf(stderr, "assetgen: %s does not decode\n", path.c_str());
      return false;
    }
    if (peak <= limit) return WriteFile(path, bytes);
    for (float& v : samples) v *= 0.99f * limit / peak;
  }
  std::fprintf(stderr, "assetgen: %s keeps peaking over %g dB\n", path.c_str(), kDecodedPeakDb);
  return false;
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
      {"11 Raruzaza.ogg", {140, 57, true, {0, 5, 2, 6}, 27, 101, kRaceMusicRmsDb}},
      {"12 VAV UVARO.ogg", {150, 52, true, {0, 3, 4, 4}, 29, 102, kRaceMusicRmsDb}},
      {"13 色彩 -shikisai-.ogg", {128, 60, false, {0, 4, 5, 3}, 19, 103, kRaceMusicRmsDb}},
      {"14 Dovoduv ed Oduzidizid.ogg", {160, 55, true, {0, 6, 5, 6}, 16, 104, kRaceMusicRmsDb}},
      {"15 something great.ogg", {132, 62, false, {3, 4, 0, 5}, 14, 105, kRaceMusicRmsDb}},
      {"16 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~.ogg", {120, 58, false, {0, 5, 3, 4}, 44, 106, kRaceMusicRmsDb}},
      {"17 Next Road.ogg", {110, 60, false, {0, 3, 4, 0}, 20, 107, kTitleMusicRmsDb}},
  };
  bool ok = true;
  int serial = 1;
  for (const SoundFile& e : effects) ok &= WriteSound(folder + e.name, e.make(), kEffectQuality, serial++);
  for (const auto& [name, song] : songs) ok &= WriteSound(folder + name, Music(song), kMusicQuality, serial++);
  return ok;
}

}  // namespace assetgen
