/*
 * Drives the kit's sound calls on the headless back end, where play state follows a clock the test
 * moves by hand with HeadlessAdvanceClock instead of wall time. Each case gets a fresh headless
 * kit and one half-second tone loaded with 3, which the cases show as three buffers that can play
 * at once, and ends the kit afterwards. The cases check when single and looped plays end at
 * various rates, how plays share the three buffers, that freed or invalid handles answer -1, and
 * what the call log records.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/ogg_fixture.h"

namespace {

// Half a second at 44.1 kHz, one file per test process: ctest runs the cases side by side.
const std::string kTone = "tone_" + std::to_string(getpid()) + ".ogg";

class SoundApi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WriteTone(kTone, 0.5)); }
  static void TearDownTestSuite() { std::remove(kTone.c_str()); }
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    tone = LoadSoundMem(kTone.c_str(), 3);
    ASSERT_GT(tone, 0);
  }
  void TearDown() override { DxLib_End(); }

  int tone = -1;
};

// Pairs a playback rate with how long, on the clock, the 500 ms tone lasts at it; the 0 case is
// expected to last as at the file's own 44.1 kHz.
struct RateCase {
  int hz;
  int lastsMs;
};

// Names each case by its rate in test output.
void PrintTo(const RateCase& c, std::ostream* out) { *out << c.hz << " Hz"; }

class SoundRate : public SoundApi, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SoundRate, OncePlayEndsOnTheClockAfterItsLengthAtThatRate) {
  SetFrequencySoundMem(GetParam().hz, tone);
  EXPECT_EQ(CheckSoundMem(tone), 0);
  PlaySoundMem(tone, DX_PLAYTYPE_BACK);
  EXPECT_EQ(CheckSoundMem(tone), 1);
  // Checks 10 ms either side of the expected end: at 88200 Hz the sound still plays at 240 ms and
  // is over at 260 ms.
  HeadlessAdvanceClock(GetParam().lastsMs - 10);
  EXPECT_EQ(CheckSoundMem(tone), 1);
  HeadlessAdvanceClock(20);
  EXPECT_EQ(CheckSoundMem(tone), 0);
}

// Length scales as 500 × 44100 / rate: 88200 gives 250 ms and 22050 gives 1000 ms.
INSTANTIATE_TEST_SUITE_P(Rates, SoundRate,
                         ::testing::Values(RateCase{0, 500}, RateCase{44100, 500}, RateCase{88200, 250},
                                           RateCase{22050, 1000}),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::to_string(info.param.hz); });

TEST_F(SoundApi, RateChangedWhilePlayingAppliesFromThatMoment) {
  PlaySoundMem(tone, DX_PLAYTYPE_BACK);
  HeadlessAdvanceClock(100);
  // 400 ms of the file remain; at double speed they take 200 ms.
  SetFrequencySoundMem(88200, tone);
  HeadlessAdvanceClock(190);
  EXPECT_EQ(CheckSoundMem(tone), 1);
  HeadlessAdvanceClock(20);
  EXPECT_EQ(CheckSoundMem(tone), 0);
}

TEST_F(SoundApi, LoopedSoundPlaysUntilStoppedAndStopEndsEveryBuffer) {
  SetLoopPosSoundMem(200, tone);
  PlaySoundMem(tone, DX_PLAYTYPE_LOOP);
  PlaySoundMem(tone, DX_PLAYTYPE_BACK);
  // The single play ended after 500 ms; only the looped buffer still plays here.
  HeadlessAdvanceClock(5000);
  EXPECT_EQ(CheckSoundMem(tone), 1);
  PlaySoundMem(tone, DX_PLAYTYPE_BACK);
  // Stop ends the loop and the fresh single play together.
  EXPECT_EQ(StopSoundMem(tone), 0);
  EXPECT_EQ(CheckSoundMem(tone), 0);
  // A stopped loop starts afresh when played again.
  PlaySoundMem(tone, DX_PLAYTYPE_LOOP);
  HeadlessAdvanceClock(3000);
  EXPECT_EQ(CheckSoundMem(tone), 1);
}

// Buffer one loops and buffers two and three take single plays at 10 ms and 20 ms, both over by
// 1020 ms.
TEST_F(SoundApi, FourthPlayTakesTheFirstBufferAgain) {
  PlaySoundMem(tone, DX_PLAYTYPE_LOOP);
  for (int i = 0; i < 2; ++i) {
    HeadlessAdvanceClock(10);
    PlaySoundMem(tone, DX_PLAYTYPE_BACK);
  }
  HeadlessAdvanceClock(1000);
  EXPECT_EQ(CheckSoundMem(tone), 1) << "three buffers: the loop still plays";
  // The fourth play restarts the loop's buffer as a single play, so nothing loops any more.
  PlaySoundMem(tone, DX_PLAYTYPE_BACK);
  HeadlessAdvanceClock(490);
  EXPECT_EQ(CheckSoundMem(tone), 1);
  HeadlessAdvanceClock(20);
  EXPECT_EQ(CheckSoundMem(tone), 0);
}

TEST_F(SoundApi, RestartingEveryFrameKeepsThreeOverlappingCopies) {
  // Started anew every frame, only the last three starts play through.
  for (int frame = 0; frame < 30; ++frame) {
    PlaySoundMem(tone, DX_PLAYTYPE_BACK);
    HeadlessAdvanceClock(16);
  }
  // The last start came at frame 29, 464 ms, with the clock then at 480 ms; 474 ms more puts it
  // 490 ms after that start and 20 more 510 ms after.
  HeadlessAdvanceClock(500 - 16 - 10);
  EXPECT_EQ(CheckSoundMem(tone), 1);
  HeadlessAdvanceClock(20);
  EXPECT_EQ(CheckSoundMem(tone), 0);
}

TEST_F(SoundApi, EveryOperationIgnoresAnInvalidHandle) {
  // Frees every sound, so the loaded tone's handle becomes stale.
  InitSoundMem();
  const int stale = tone;
  for (int handle : {0, -1, 123456789, stale}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(PlaySoundMem(handle, DX_PLAYTYPE_LOOP), -1);
    EXPECT_EQ(StopSoundMem(handle), -1);
    EXPECT_EQ(CheckSoundMem(handle), -1);
    EXPECT_EQ(ChangeVolumeSoundMem(255, handle), -1);
    EXPECT_EQ(SetFrequencySoundMem(40000, handle), -1);
    EXPECT_EQ(SetLoopPosSoundMem(100, handle), -1);
  }
}

TEST_F(SoundApi, HandlesAreNeverReusedAfterInit) {
  InitSoundMem();
  const int again = LoadSoundMem(kTone.c_str(), 3);
  // Handle numbers keep rising after a full free.
  EXPECT_GT(again, tone);
  EXPECT_EQ(CheckSoundMem(tone), -1);
  EXPECT_EQ(CheckSoundMem(again), 0);
}

TEST_F(SoundApi, CallLogRecordsLoadsPlaysStopsAndSettings) {
  HeadlessClearCalls();
  // A file that fails to load is logged all the same, as the first entry.
  const int music = LoadSoundMem("missing_track.ogg", 3);
  SetLoopPosSoundMem(21304, tone);
  ChangeVolumeSoundMem(110, tone);
  SetFrequencySoundMem(38157, tone);
  PlaySoundMem(tone, DX_PLAYTYPE_LOOP, TRUE);
  StopSoundMem(tone);
  InitSoundMem();

  const std::vector<kit::KitCall>& calls = HeadlessCalls();
  // One load, five per-sound calls and one InitSoundMem.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].op, "LoadSoundMem");
  EXPECT_EQ(calls[0].text, "missing_track.ogg");
  EXPECT_EQ(calls[0].handle, music);
  EXPECT_EQ(calls[0].i[0], 3);
  const struct {
    const char* op;
    int value;
  } expected[] = {{"SetLoopPosSoundMem", 21304}, {"ChangeVolumeSoundMem", 110},
                  {"SetFrequencySoundMem", 38157}, {"PlaySoundMem", DX_PLAYTYPE_LOOP}, {"StopSoundMem", 0}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(calls[i + 1].op, expected[i].op);
    EXPECT_EQ(calls[i + 1].handle, tone);
    EXPECT_EQ(calls[i + 1].i[0], expected[i].value);
  }
  // The play's third argument is logged in its second value.
  EXPECT_EQ(calls[4].i[1], TRUE);
  EXPECT_EQ(calls[6].op, "InitSoundMem");
}

TEST_F(SoundApi, EndOfTheKitFreesEverySound) {
  PlaySoundMem(tone, DX_PLAYTYPE_LOOP);
  DxLib_End();
  EXPECT_EQ(CheckSoundMem(tone), -1);
  // Started again so the fixture's TearDown has a running kit to end.
  ASSERT_EQ(DxLib_Init(), 0);
}

}  // namespace
