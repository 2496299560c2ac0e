// The race's sample sounds mixed as a race plays them, at the race's volumes: the output stays
// within full scale, and the sounds leave enough headroom that the limit is hardly needed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/core/base/paths.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"

namespace {

constexpr int kFrameBlock = kit::SoundMixer::kOutputRate / 60;

struct RaceSound {
  const char* file;
  int loopMs;  // -1: played once
  int volume;
};

enum { kEngine, kBrake, kSqueal, kHit, kCountdown, kGo, kMusic };
const RaceSound kRaceSounds[] = {
    {"Sound\\engine1.ogg", 1000, 255}, {"Sound\\brake.ogg", 600, 40},      {"Sound\\squeal.ogg", 600, 25},
    {"Sound\\hit.ogg", -1, 255},       {"Sound\\Count123.ogg", -1, 255}, {"Sound\\CountGO!.ogg", -1, 255},
    {"Sound\\11 Raruzaza.ogg", 21304, 110},
};

struct MixStats {
  float peak = 0.0f;
  int limited = 0;  // output samples the limit bent (beyond its threshold)
  int samples = 0;
};

class RaceMix : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const RaceSound& sound : kRaceSounds) {
      std::string error;
      auto clip = kit::DecodeOggFile(kit::ResolveAssetPath(sound.file), &error);
      ASSERT_TRUE(clip) << sound.file << ": " << error;
      const int handle = mixer.Add(std::move(clip), 3);
      if (sound.loopMs >= 0) mixer.SetLoopStartMs(handle, sound.loopMs);
      mixer.SetVolume(handle, sound.volume);
      handles.push_back(handle);
    }
  }

  // Mixes `frames` game frames, calling each(frame) before each.
  MixStats Run(int frames, const std::function<void(int)>& each) {
    MixStats stats;
    std::vector<float> out(2 * kFrameBlock);
    for (int frame = 0; frame < frames; ++frame) {
      each(frame);
      mixer.Mix(out.data(), kFrameBlock);
      for (float v : out) {
        stats.peak = std::max(stats.peak, std::fabs(v));
        stats.limited += std::fabs(v) > kit::kLimitThreshold;
      }
      stats.samples += static_cast<int>(out.size());
    }
    return stats;
  }

  void Loop(int sound) { mixer.Play(handles[sound], true, true); }

  kit::SoundMixer mixer;
  std::vector<int> handles;
};

TEST_F(RaceMix, IntroAndCountdownStayWithinFullScale) {
  Loop(kEngine);
  Loop(kMusic);
  // The countdown restarts every frame through the fly-around and its first second, then the
  // engine revs to its top before GO.
  const MixStats stats = Run(330, [&](int frame) {
    if (frame < 180) mixer.Play(handles[kCountdown], false, true);
    if (frame == 300) mixer.Play(handles[kGo], false, true);
    mixer.SetRate(handles[kEngine], 38157 + std::min(frame, 240) * (63104 - 38157) / 240);
  });
  EXPECT_EQ(stats.limited, 0) << "peak " << stats.peak;
}

TEST_F(RaceMix, RacingPassesUnlimitedAndHitsStayWithinFullScale) {
  Loop(kEngine);
  Loop(kMusic);
  Loop(kBrake);
  Loop(kSqueal);
  mixer.SetRate(handles[kEngine], 63104);
  const MixStats steady = Run(120, [](int) {});
  EXPECT_EQ(steady.limited, 0) << "peak " << steady.peak;
  const MixStats hits = Run(120, [&](int frame) {
    if (frame % 40 == 0) mixer.Play(handles[kHit], false, true);
  });
  EXPECT_LE(hits.peak, 1.0f);
}

}  // namespace
