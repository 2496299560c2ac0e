// The sample sounds as a player hears them: loaded by the game's own set-up (the race's sounds with
// every music track, and the menu's title music), at the volumes, loop positions and engine rate
// the game gives them, and played through the kit's mixer. The menu is not much quieter than the
// race, the music sits a little under the engine, the tyres can be told apart from it, and nothing
// comes near full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end_setup.h"
#include "frontend/front_end_state.h"
#include "kit/core/base/paths.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "race/meter_map.h"
#include "race/race_state.h"
#include "race/race_sound.h"
#include "tests/support/race_harness.h"

namespace {

// A sound as the game set it up: its file, where a looped play restarts (-1: not set), its volume
// and its playback rate (0: the file's own).
struct GameSound {
  std::string file;
  int loopMs = -1;
  int volume = 255;
  int rateHz = 0;
};

// The sounds the call record shows loaded and set, by handle.
std::map<int, GameSound> SoundsInCallRecord() {
  std::map<int, GameSound> sounds;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "LoadSoundMem") {
      sounds[call.handle].file = call.text;
    } else if (call.op == "SetLoopPosSoundMem") {
      sounds[call.handle].loopMs = call.i[0];
    } else if (call.op == "ChangeVolumeSoundMem") {
      sounds[call.handle].volume = call.i[0];
    } else if (call.op == "SetFrequencySoundMem") {
      sounds[call.handle].rateHz = call.i[0];
    }
  }
  return sounds;
}

std::shared_ptr<const kit::PcmClip> Decoded(const std::string& file) {
  static std::map<std::string, std::shared_ptr<const kit::PcmClip>> clips;
  auto& clip = clips[file];
  if (!clip) {
    std::string error;
    clip = kit::DecodeOggFile(kit::ResolveAssetPath(file), &error);
    EXPECT_NE(clip, nullptr) << file << ": " << error;
  }
  return clip;
}

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// What the mixer put out: RMS and peak in dB of full scale, and how many samples its limit bent.
struct Level {
  double rmsDb = -180;
  double peakDb = -180;
  int limited = 0;
};

// The sounds played looped from their start together for `seconds`, as the game plays its loops.
Level MixLooped(const std::vector<GameSound>& sounds, double seconds) {
  kit::SoundMixer mixer;
  for (const GameSound& sound : sounds) {
    const auto clip = Decoded(sound.file);
    if (!clip) return {};
    const int handle = mixer.Add(clip, 3);
    if (sound.loopMs >= 0) mixer.SetLoopStartMs(handle, sound.loopMs);
    mixer.SetVolume(handle, sound.volume);
    mixer.SetRate(handle, sound.rateHz);
    mixer.Play(handle, true, true);
  }
  constexpr int kBlock = 800;  // one game frame
  std::vector<float> out(2 * kBlock);
  double sum = 0, peak = 0;
  Level level;
  const int blocks = static_cast<int>(seconds * kit::SoundMixer::kOutputRate / kBlock);
  for (int b = 0; b < blocks; ++b) {
    mixer.Mix(out.data(), kBlock);
    for (float v : out) {
      sum += static_cast<double>(v) * v;
      peak = std::max(peak, static_cast<double>(std::fabs(v)));
      level.limited += std::fabs(v) > kit::kLimitThreshold;
    }
  }
  level.rmsDb = Db(std::sqrt(sum / (static_cast<double>(blocks) * out.size())));
  level.peakDb = Db(peak);
  return level;
}

double LengthSeconds(const GameSound& sound) {
  const auto clip = Decoded(sound.file);
  return clip ? static_cast<double>(clip->FrameCount()) / clip->sampleRate : 0;
}

// The game's sound calls, as the call record holds them frame by frame, played again into a mixer
// of the test's the way a device takes sound: in blocks of `block` output frames, each call heard
// from the first block that starts at or after the moment its frame made it (frames 1/60 s apart).
// Only the sounds whose file `heard` takes play. The output is kept as levels of tenths of a second.
class SoundCallReplay {
 public:
  static constexpr int kFrameOutput = kit::SoundMixer::kOutputRate / 60;
  static constexpr int kWindow = kit::SoundMixer::kOutputRate / 10;

  SoundCallReplay(int block, std::function<bool(const std::string& file)> heard)
      : block_(block), heard_(std::move(heard)) {}

  // The calls of the next frame; mixes every block that starts before the frame after it.
  void Frame(const std::vector<kit::KitCall>& calls) {
    pending_.push_back({frameStart_, calls});
    frameStart_ += kFrameOutput;
    std::vector<float> out(2 * static_cast<size_t>(block_));
    while (mixed_ < frameStart_) {
      while (!pending_.empty() && pending_.front().at <= mixed_) {
        Apply(pending_.front().calls);
        pending_.erase(pending_.begin());
      }
      mixer_.Mix(out.data(), block_);
      for (int i = 0; i < block_; ++i) {
        const size_t window = static_cast<size_t>((mixed_ + i) / kWindow);
        if (window >= windowSums_.size()) windowSums_.resize(window + 1);
        for (int channel = 0; channel < 2; ++channel) {
          const float v = out[2 * static_cast<size_t>(i) + channel];
          windowSums_[window] += static_cast<double>(v) * v;
          peak_ = std::max(peak_, static_cast<double>(std::fabs(v)));
          limited_ += std::fabs(v) > kit::kLimitThreshold;
        }
      }
      mixed_ += block_;
    }
  }

  // RMS in dB of full scale of each whole stretch of `windows` tenths of a second mixed so far.
  std::vector<double> LevelsDb(int windows) const {
    std::vector<double> levels;
    const size_t whole = static_cast<size_t>(mixed_ / kWindow);
    for (size_t first = 0; first + windows <= whole; first += windows) {
      double sum = 0;
      for (int w = 0; w < windows; ++w) sum += windowSums_[first + w];
      levels.push_back(Db(std::sqrt(sum / (2.0 * kWindow * windows))));
    }
    return levels;
  }
  double PeakDb() const { return Db(peak_); }
  int Limited() const { return limited_; }

 private:
  struct FrameCalls {
    int64_t at;
    std::vector<kit::KitCall> calls;
  };

  void Apply(const std::vector<kit::KitCall>& calls) {
    for (const kit::KitCall& call : calls) {
      if (call.op == "LoadSoundMem") {
        const auto clip = heard_(call.text) ? Decoded(call.text) : nullptr;
        if (clip) handles_[call.handle] = mixer_.Add(clip, call.i[0]);
        continue;
      }
      const auto found = handles_.find(call.handle);
      if (found == handles_.end()) continue;
      const int sound = found->second;
      if (call.op == "PlaySoundMem") {
        mixer_.Play(sound, call.i[0] == DX_PLAYTYPE_LOOP, call.i[1] != 0);
      } else if (call.op == "StopSoundMem") {
        mixer_.Stop(sound);
      } else if (call.op == "ChangeVolumeSoundMem") {
        mixer_.SetVolume(sound, call.i[0]);
      } else if (call.op == "SetFrequencySoundMem") {
        mixer_.SetRate(sound, call.i[0]);
      } else if (call.op == "SetLoopPosSoundMem") {
        mixer_.SetLoopStartMs(sound, call.i[0]);
      }
    }
  }

  const int block_;
  const std::function<bool(const std::string&)> heard_;
  kit::SoundMixer mixer_;
  std::map<int, int> handles_;
  std::vector<FrameCalls> pending_;
  int64_t frameStart_ = 0, mixed_ = 0;
  std::vector<double> windowSums_;
  double peak_ = 0;
  int limited_ = 0;
};

constexpr double kNoClipDb = -1.0;

class RaceSoundLevels : public ::testing::Test {
 protected:
  void SetUp() override { StartTestKit(); }
  void TearDown() override { StopTestKit(); }

  // The race's sounds with the music of `track`, the engine at the rate of the needle at its stop
  // (the throttle held to the top of a gear).
  static void LoadRace(int track) {
    HeadlessClearCalls();
    RaceState = RaceStateRecord{};
    RaceSounds.musicTrack = track;
    LoadRaceSounds();
    HudAssets.needleAngle = HudAssets.needleMax;
    UpdateRaceSounds();
    const std::map<int, GameSound> sounds = SoundsInCallRecord();
    engine = sounds.at(RaceSounds.engine);
    brake = sounds.at(RaceSounds.brake);
    squeal = sounds.at(RaceSounds.squeal);
    hit = sounds.at(RaceSounds.hit);
    music = sounds.at(RaceSounds.music);
  }

  static GameSound engine, brake, squeal, hit, music;
};

GameSound RaceSoundLevels::engine, RaceSoundLevels::brake, RaceSoundLevels::squeal, RaceSoundLevels::hit,
    RaceSoundLevels::music;

TEST_F(RaceSoundLevels, MenuMusicIsAtMostEightDecibelsQuieterThanTheRaceWithTheThrottleHeld) {
  HeadlessClearCalls();
  InitFrontEnd();
  const GameSound title = SoundsInCallRecord().at(FrontEndState.titleMusic);
  const Level menu = MixLooped({title}, LengthSeconds(title));
  for (int track = 0; track < 6; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    LoadRace(track);
    const Level race = MixLooped({engine, music}, LengthSeconds(music));
    EXPECT_GE(menu.rmsDb, race.rmsDb - 8) << "menu " << menu.rmsDb << " dB, race " << race.rmsDb << " dB";
  }
}

TEST_F(RaceSoundLevels, MusicSitsWithinSixDecibelsUnderTheEngine) {
  for (int track = 0; track < 6; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    LoadRace(track);
    const Level engineAlone = MixLooped({engine}, 2);
    const Level musicAlone = MixLooped({music}, LengthSeconds(music));
    EXPECT_LE(musicAlone.rmsDb, engineAlone.rmsDb) << "engine " << engineAlone.rmsDb << " dB";
    EXPECT_GE(musicAlone.rmsDb, engineAlone.rmsDb - 6) << "engine " << engineAlone.rmsDb << " dB";
  }
}

TEST_F(RaceSoundLevels, BrakeAndSquealSitWithinTenDecibelsOfTheEngine) {
  LoadRace(0);
  const Level engineAlone = MixLooped({engine}, 2);
  for (const GameSound* tyres : {&brake, &squeal}) {
    SCOPED_TRACE(tyres->file);
    const Level alone = MixLooped({*tyres}, 3);
    EXPECT_NEAR(alone.rmsDb, engineAlone.rmsDb, 10) << "engine " << engineAlone.rmsDb << " dB";
  }
}

// Every file keeps a decibel of headroom, and everything the race loops at once, with hit after
// hit on top, leaves the mixer's limit untouched.
TEST_F(RaceSoundLevels, NothingClipsAndTheLimitStaysOutOfTheRace) {
  HeadlessClearCalls();
  InitFrontEnd();
  for (int track = 0; track < 6; ++track) LoadRace(track);
  for (const auto& [handle, sound] : SoundsInCallRecord()) {
    const auto clip = Decoded(sound.file);
    ASSERT_NE(clip, nullptr);
    float peak = 0;
    for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(Db(peak), kNoClipDb) << sound.file;
  }
  for (int track = 0; track < 6; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    LoadRace(track);
    const Level racing = MixLooped({engine, music, brake, squeal, hit}, LengthSeconds(music));
    EXPECT_EQ(racing.limited, 0) << "peak " << racing.peakDb << " dB";
    EXPECT_LT(racing.peakDb, kNoClipDb);
  }
}

// The race from its set-up on as a player hears it who holds the throttle from the first frame:
// the fly-around, in every frame of which the countdown sound starts again, the countdown, GO and
// the first seconds of the race. No second of it stands more than 6 dB above the race with the
// throttle held, nothing comes near full scale, and every beep of the countdown is heard over the
// engine and the music. Heard through a device that takes sound in the blocks the SDL back end
// asks for, and in blocks of one frame.
TEST_F(RaceSoundLevels, FromTheSetUpOnNoSecondIsSixDecibelsOverTheRaceAndTheBeepsAreHeard) {
  constexpr int kDeviceBlock = 1024;
  LoadRace(0);
  const Level race = MixLooped({engine, music}, LengthSeconds(music));
  for (const int block : {kDeviceBlock, SoundCallReplay::kFrameOutput}) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    StopTestKit();
    StartTestKit();
    const auto isCountdown = [](const std::string& file) { return file == "Sound\\Count123.ogg"; };
    SoundCallReplay all(block, [](const std::string&) { return true; });
    SoundCallReplay beeps(block, isCountdown);
    SoundCallReplay others(block, [&](const std::string& file) { return !isCountdown(file); });
    const auto hear = [&] {
      for (SoundCallReplay* replay : {&all, &beeps, &others}) replay->Frame(HeadlessCalls());
      HeadlessClearCalls();
    };
    StartTestRace(RaceChoice{});
    hear();
    HeadlessSetKey(KEY_INPUT_X, true);
    RunRaceFrames(10 * 60, [&](int frame) {
      if (frame > 0) hear();
    });
    hear();
    const std::vector<double> seconds = all.LevelsDb(10);
    for (size_t second = 0; second < seconds.size(); ++second) {
      EXPECT_LE(seconds[second], race.rmsDb + 6) << "second " << second << "; race " << race.rmsDb << " dB";
    }
    EXPECT_EQ(all.Limited(), 0);
    EXPECT_LT(all.PeakDb(), kNoClipDb);

    // The beeps, told apart by the silence between them (the countdown 40 dB or more under
    // everything else), each at its loudest no more than 3 dB under everything else.
    const std::vector<double> beepTenths = beeps.LevelsDb(1), otherTenths = others.LevelsDb(1);
    std::vector<double> beepOverOthers;
    bool sounding = false;
    for (size_t w = 0; w < beepTenths.size(); ++w) {
      const double over = beepTenths[w] - otherTenths[w];
      if (over > -40 && !sounding) beepOverOthers.push_back(over);
      if (over > -40) beepOverOthers.back() = std::max(beepOverOthers.back(), over);
      sounding = over > -40;
    }
    ASSERT_EQ(beepOverOthers.size(), 3u);
    for (double over : beepOverOthers) EXPECT_GE(over, -3) << "the beep against everything else, in dB";
  }
}

}  // namespace
