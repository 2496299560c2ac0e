#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/core/sound/sound_mixer.h"

namespace {

constexpr int kRate = kit::SoundMixer::kOutputRate;
// One game frame of output at 60 frames a second.
constexpr int kFrameBlock = kRate / 60;

std::shared_ptr<const kit::PcmClip> MakeClip(int frames, int rate, const std::function<float(int, int)>& sample) {
  auto clip = std::make_shared<kit::PcmClip>();
  clip->sampleRate = rate;
  for (int i = 0; i < frames; ++i) {
    clip->samples.push_back(sample(i, 0));
    clip->samples.push_back(sample(i, 1));
  }
  return clip;
}

std::shared_ptr<const kit::PcmClip> Constant(int frames, int rate, float value) {
  return MakeClip(frames, rate, [value](int, int) { return value; });
}

// Mixes `blocks` blocks of `frames`, calling between(block) before each; the left channel.
std::vector<float> MixLeft(kit::SoundMixer& mixer, int blocks, int frames,
                           const std::function<void(int)>& between = [](int) {}) {
  std::vector<float> left;
  std::vector<float> out(2 * static_cast<size_t>(frames));
  for (int b = 0; b < blocks; ++b) {
    between(b);
    mixer.Mix(out.data(), frames);
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
  }
  return left;
}

TEST(VolumeCurve, RisesFromSilenceToFullWithQuietValuesStillAudible) {
  EXPECT_EQ(kit::VolumeToGain(0), 0.0f);
  EXPECT_EQ(kit::VolumeToGain(-20), 0.0f);
  EXPECT_EQ(kit::VolumeToGain(255), 1.0f);
  EXPECT_EQ(kit::VolumeToGain(400), 1.0f);
  for (int v = 1; v <= 255; ++v) EXPECT_GT(kit::VolumeToGain(v), kit::VolumeToGain(v - 1)) << v;
  // The squeal (25) and brake (40) must be heard under the engine; half the scale is well below half
  // the amplitude, as loudness goes.
  EXPECT_GT(kit::VolumeToGain(25), 0.01f);
  EXPECT_LT(kit::VolumeToGain(128), 0.5f);
}

TEST(SoundMixer, KeepsChannelsApartAndSumsSounds) {
  kit::SoundMixer mixer;
  const int a = mixer.Add(MakeClip(kRate, kRate, [](int, int c) { return c == 0 ? 0.25f : -0.25f; }), 3);
  const int b = mixer.Add(Constant(kRate, kRate, 0.125f), 3);
  ASSERT_EQ(mixer.Play(a, false, true), 0);
  ASSERT_EQ(mixer.Play(b, false, true), 0);
  std::vector<float> out(2 * 100);
  mixer.Mix(out.data(), 100);
  EXPECT_FLOAT_EQ(out[20], 0.375f);
  EXPECT_FLOAT_EQ(out[21], -0.125f);
}

TEST(SoundMixer, LoopPlaysFromTheStartFirstThenRestartsAtTheLoopPosition) {
  kit::SoundMixer mixer;
  // Each frame's value tells which frame of the file is heard (kept below the master limit).
  const int sound = mixer.Add(MakeClip(1000, kRate, [](int i, int) { return i / 2000.0f; }), 3);
  mixer.SetLoopStartMs(sound, 10);  // frame 480
  mixer.Play(sound, true, true);
  const std::vector<float> left = MixLeft(mixer, 1, 2600);
  EXPECT_FLOAT_EQ(left[0], 0.0f);
  EXPECT_FLOAT_EQ(left[999], 0.4995f);
  EXPECT_FLOAT_EQ(left[1000], 0.240f);
  EXPECT_FLOAT_EQ(left[1000 + 519], 0.4995f);
  EXPECT_FLOAT_EQ(left[1000 + 520], 0.240f);
  EXPECT_EQ(mixer.Check(sound), 1);
}

TEST(SoundMixer, LoopPositionAndVolumeChangedWhilePlayingApplyAtOnce) {
  kit::SoundMixer mixer;
  const int sound = mixer.Add(MakeClip(1000, kRate, [](int i, int) { return i / 1000.0f; }), 3);
  mixer.Play(sound, true, true);
  MixLeft(mixer, 1, 500);
  mixer.SetLoopStartMs(sound, 5);  // frame 240
  const std::vector<float> left = MixLeft(mixer, 1, 600);
  EXPECT_FLOAT_EQ(left[500], 0.240f);

  mixer.SetVolume(sound, 0);
  MixLeft(mixer, 1, 100);  // fades out over one block
  for (float v : MixLeft(mixer, 1, 100)) EXPECT_EQ(v, 0.0f);
}

TEST(SoundMixer, LaterPlaysStartAtTheSoundsVolume) {
  kit::SoundMixer mixer;
  const int sound = mixer.Add(Constant(kRate, kRate, 0.5f), 3);
  mixer.SetVolume(sound, 128);
  mixer.Play(sound, false, true);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1, 10)[0], 0.5f * kit::VolumeToGain(128));
}

TEST(SoundMixer, OutputLengthFollowsARateChangeMidway) {
  kit::SoundMixer mixer;
  // Half a second at 44.1 kHz; a quarter of its frames at the file's rate, the rest at double.
  const int sound = mixer.Add(Constant(22050, 44100, 0.5f), 3);
  mixer.Play(sound, false, true);
  constexpr int kBlock = 480;
  const std::vector<float> left = MixLeft(mixer, 60, kBlock, [&](int block) {
    if (block == 10) mixer.SetRate(sound, 88200);
  });
  int heard = 0;
  for (float v : left) heard += v != 0.0f;
  // 4800 frames consume 4410 of the file; the other 17640 at 88.2 kHz take 9600 more.
  EXPECT_NEAR(heard, 4800 + 9600, kBlock);
  for (int i = 1; i < heard; ++i) ASSERT_NE(left[i], 0.0f) << "gap at " << i;
  EXPECT_EQ(mixer.Check(sound), 0);
}

TEST(SoundMixer, RateChangingEveryFrameStaysFreeOfClicks) {
  kit::SoundMixer mixer;
  // Two seconds of 440 Hz hold a whole number of cycles, so the loop itself is seamless.
  const int sound = mixer.Add(MakeClip(88200, 44100, [](int i, int) {
                                return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
                              }), 3);
  mixer.SetLoopStartMs(sound, 0);
  mixer.Play(sound, true, true);
  // Sweeps from the engine's idle rate to well past its top and jumps back, 60 frames a second.
  const std::vector<float> left = MixLeft(mixer, 240, kFrameBlock, [&](int frame) {
    mixer.SetRate(sound, frame % 2 == 0 ? 38000 + (frame % 120) * 520 : 38000);
  });
  float largestStep = 0.0f;
  for (size_t i = 1; i < left.size(); ++i) largestStep = std::max(largestStep, std::fabs(left[i] - left[i - 1]));
  // A 440 Hz tone played at 100 kHz is about 1 kHz: at 48 kHz it moves at most 0.066 per frame.
  EXPECT_LT(largestStep, 0.08f);
  EXPECT_GT(largestStep, 0.02f);
}

TEST(SoundMixer, CutOffBuffersFadeOutInsteadOfClicking) {
  kit::SoundMixer mixer;
  const int sound = mixer.Add(MakeClip(88200, 44100, [](int i, int) {
                                return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 445.0 * i / 44100.0));
                              }), 3);
  // Restarted every game frame like the countdown, so from the fourth start on each start cuts a
  // buffer off in mid-wave (445 Hz puts the cuts near the peaks); then stopped in mid-wave.
  std::vector<float> left = MixLeft(mixer, 12, kFrameBlock, [&](int) { mixer.Play(sound, false, true); });
  EXPECT_EQ(mixer.Stop(sound), 0);
  EXPECT_EQ(mixer.Check(sound), 0);
  const std::vector<float> after = MixLeft(mixer, 2, kFrameBlock);
  left.insert(left.end(), after.begin(), after.end());
  float largestStep = 0.0f;
  for (size_t i = 1; i < left.size(); ++i) largestStep = std::max(largestStep, std::fabs(left[i] - left[i - 1]));
  EXPECT_LT(largestStep, 0.2f);
  for (int i = 0; i < kFrameBlock; ++i) ASSERT_EQ(after[kFrameBlock + i], 0.0f);
}

TEST(SoundMixer, AdvanceMovesBuffersOnLikeMixing) {
  kit::SoundMixer mixer;
  const int sound = mixer.Add(Constant(22050, 44100, 0.5f), 3);
  mixer.SetRate(sound, 88200);
  mixer.Play(sound, false, true);
  mixer.Advance(11999);
  EXPECT_EQ(mixer.Check(sound), 1);
  mixer.Advance(2);
  EXPECT_EQ(mixer.Check(sound), 0);
}

TEST(SoundMixer, ClearSilencesAndForgetsEverySound) {
  kit::SoundMixer mixer;
  const int sound = mixer.Add(Constant(kRate, kRate, 0.5f), 3);
  mixer.Play(sound, true, true);
  mixer.Clear();
  for (float v : MixLeft(mixer, 1, 64)) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(mixer.Check(sound), -1);
  EXPECT_EQ(mixer.Play(sound, false, true), -1);
}

TEST(MasterLimit, PassesEverythingUpToMinusThreeDecibelsUnchanged) {
  EXPECT_NEAR(kit::kLimitThreshold, std::pow(10.0f, -3.0f / 20.0f), 1e-6f);
  for (float v : {0.0f, 1e-6f, 0.1f, -0.25f, 0.5f, -0.7f, 0.70794f, -0.70794f}) EXPECT_EQ(kit::SoftLimit(v), v) << v;
}

TEST(MasterLimit, BendsSmoothlyTowardsFullScaleWithoutReachingPast) {
  float previous = kit::SoftLimit(0.0f), previousSlope = 1.0f;
  constexpr float kStep = 1e-3f;
  for (float x = kStep; x < 50.0f; x += kStep) {
    const float y = kit::SoftLimit(x);
    ASSERT_LE(y, 1.0f) << x;
    ASSERT_EQ(kit::SoftLimit(-x), -y) << x;
    ASSERT_GE(y, previous) << x;
    // No kink: the slope never jumps, at the threshold or anywhere above it.
    const float slope = (y - previous) / kStep;
    ASSERT_LE(slope, 1.0f + 1e-2f) << x;
    ASSERT_NEAR(slope, previousSlope, 0.02f) << x;
    previous = y;
    previousSlope = slope;
  }
  EXPECT_GT(kit::SoftLimit(1.0f), 0.85f) << "loud peaks keep most of their level";
}

// Every sound of a race at its volume, each a full-scale square wave, with every buffer of each
// playing at once: the loudest mix a race can ask for stays within full scale.
TEST(MasterLimit, EveryRaceSoundAtItsVolumeStaysWithinFullScale) {
  kit::SoundMixer mixer;
  // Engine, brake, squeal, hit, countdown, start signal, music.
  for (int volume : {255, 40, 25, 255, 255, 255, 110}) {
    const int sound = mixer.Add(MakeClip(kRate, kRate, [](int i, int) { return i % 96 < 48 ? 1.0f : -1.0f; }), 3);
    mixer.SetVolume(sound, volume);
    for (int b = 0; b < 3; ++b) mixer.Play(sound, true, true);
  }
  float peak = 0.0f;
  for (float v : MixLeft(mixer, 10, kFrameBlock)) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.99f);
}

}  // namespace
