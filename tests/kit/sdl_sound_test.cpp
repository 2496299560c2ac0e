// The real back end's sound output through SDL's dummy and disk drivers, which run on real time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/sound/sound.h"
#include "kit/kit.h"
#include "tests/kit/ogg_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kTone = "sdl_tone_" + std::to_string(getpid()) + ".ogg";

class SdlSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WriteTone(kTone, 0.3)); }
  static void TearDownTestSuite() { std::remove(kTone.c_str()); }
  void TearDown() override { kit::StopSound(); }

  // Plays the tone once and waits, on the wall clock, until the kit reports it over; the seconds.
  static double PlayToTheEnd(int sound) {
    const auto start = Clock::now();
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_BACK), 0);
    while (CheckSoundMem(sound) == 1 && Clock::now() - start < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// With the dummy device the buffers run on its thread; with none they follow the kit's clock.
class SdlSoundDriver : public SdlSound, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlSoundDriver, OncePlayedSoundEndsAfterItsLength) {
  setenv("SDL_AUDIODRIVER", GetParam(), 1);
  kit::StartSound();
  const int sound = LoadSoundMem(kTone.c_str(), 3);
  ASSERT_GT(sound, 0);
  const double seconds = PlayToTheEnd(sound);
  EXPECT_EQ(CheckSoundMem(sound), 0);
  EXPECT_GT(seconds, 0.25);
  EXPECT_LT(seconds, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlSoundDriver, ::testing::Values("dummy", "none"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(SdlSound, DiskDeviceRecordsTheMixAtTheChosenRate) {
  const std::string out = "sdl_disk_" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  kit::StartSound();
  const int sound = LoadSoundMem(kTone.c_str(), 3);
  ASSERT_GT(sound, 0);
  SetFrequencySoundMem(88200, sound);
  PlayToTheEnd(sound);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kit::StopSound();

  std::ifstream file(out, std::ios::binary);
  std::vector<float> samples;
  float value;
  while (file.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
  std::remove(out.c_str());
  int heard = 0;
  float peak = 0.0f;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    heard += samples[i] != 0.0f;
    peak = std::max(peak, std::fabs(samples[i]));
    EXPECT_EQ(samples[i], samples[i + 1]);
  }
  // 0.3 s of the file at double speed: 0.15 s of 48 kHz output.
  EXPECT_NEAR(heard, 7200, 40);
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

// ALSA asked for a device that does not exist prints its own errors on stderr; the player sees
// only the game's one line, and stderr works as before afterwards.
TEST_F(SdlSound, NoDeviceIsReportedInOneLineOfTheGamesOwn) {
  const std::string log = "sdl_stderr_" + std::to_string(getpid()) + ".txt";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "veltrane_no_such_device", 1);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  close(file);
  kit::StartSound();
  const int sound = LoadSoundMem(kTone.c_str(), 3);
  std::fprintf(stderr, "after\n");
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  unsetenv("AUDIODEV");

  std::ifstream in(log);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  std::remove(log.c_str());
  EXPECT_EQ(text.rfind("veltrane: no sound device (", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_NE(text.find("\nafter\n"), std::string::npos) << text;
  // Silently on: sounds load and time themselves as without a device.
  ASSERT_GT(sound, 0);
  EXPECT_GT(PlayToTheEnd(sound), 0.25);
}

}  // namespace
