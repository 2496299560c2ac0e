// The sample sounds as a player hears them: loaded by the game's own set-up (the race's sounds with
// every music track, and the menu's title music), at the volumes, loop positions and engine rate
// the game gives them, and played through the kit's mixer. The menu is not much quieter than the
// race, the music sits a little under the engine, the tyres can be told apart from it, and nothing
// comes near full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end_setup.h"
#include "kit/core/base/paths.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "kit/headless.h"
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

}  // namespace
