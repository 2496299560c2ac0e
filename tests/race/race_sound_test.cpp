/*
 * Drives the race's sound update through the HudTest fixture and reads back what it did from the
 * headless call record. It checks which files load with which loop starts and volumes, the
 * engine's rate as set from the needle, and when the engine, music, brake and squeal loops start,
 * stop or are left alone. WhatHappenedTo reduces one frame's calls on a handle to play and stop
 * words, so each case compares a string. Tests that need a start to show first stop the sound and
 * clear the record.
 */
#include <gtest/gtest.h>

#include <string>

#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "tests/race/hud_fixture.h"

namespace {

using RaceSoundTest = HudTest;

// What a frame did to one sound: started it (from the beginning, looped), stopped it, or neither.
std::string WhatHappenedTo(int sound) {
  std::string what;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.handle != sound) continue;
    if (call.op == "PlaySoundMem") {
      // Only a looped play from the beginning reads as "play"; any other play type or start flag
      // shows as "odd play".
      what += call.i[0] == DX_PLAYTYPE_LOOP && call.i[1] == 1 ? "play " : "odd play ";
    } else if (call.op == "StopSoundMem") {
      what += "stop ";
    }
  }
  // The trailing space is cut, and a frame with no play or stop on the handle reads "none".
  return what.empty() ? "none" : what.substr(0, what.size() - 1);
}

TEST_F(RaceSoundTest, LoadsEverySoundWithItsLoopStartAndVolume) {
  const struct {
    int track;
    const char* musicFile;
    int musicLoop;
  } tracks[] = {
      {0, "Sound\\11 Raruzaza.ogg", 21304},
      {1, "Sound\\12 VAV UVARO.ogg", 23286},
      {2, "Sound\\13 色彩 -shikisai-.ogg", 13544},
      {3, "Sound\\14 Dovoduv ed Oduzidizid.ogg", 10739},
      {4, "Sound\\15 something great.ogg", 1486},
      {5, "Sound\\16 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~.ogg", 38997},
  };
  for (const auto& track : tracks) {
    HeadlessClearCalls();
    RaceSounds.musicTrack = track.track;
    LoadRaceSounds();
    const struct {
      int* field;
      const char* file;
      int loop;  // -1: played once, no loop start set
      int volume;
    } expected[] = {
        {&RaceSounds.engine, "Sound\\engine1.ogg", 1000, 255},
        {&RaceSounds.brake, "Sound\\brake.ogg", 600, 40},
        {&RaceSounds.squeal, "Sound\\squeal.ogg", 600, 25},
        {&RaceSounds.hit, "Sound\\hit.ogg", -1, 255},
        {&RaceSounds.countdown, "Sound\\Count123.ogg", -1, 255},
        {&RaceSounds.go, "Sound\\CountGO!.ogg", -1, 255},
        {&RaceSounds.music, track.musicFile, track.musicLoop, 110},
    };
    const auto& calls = HeadlessCalls();
    // Walks the record in step. Each sound needs a load with flag 3, then a loop start only if it
    // loops, then a volume, all on its own handle, in order from engine to music, with nothing
    // after.
    size_t next = 0;
    for (const auto& sound : expected) {
      SCOPED_TRACE(sound.file);
      ASSERT_LT(next, calls.size());
      EXPECT_EQ(calls[next].op, "LoadSoundMem");
      EXPECT_EQ(calls[next].text, sound.file);
      EXPECT_EQ(calls[next].i[0], 3);
      EXPECT_GT(*sound.field, 0);
      EXPECT_EQ(calls[next].handle, *sound.field);
      ++next;
      if (sound.loop >= 0) {
        EXPECT_EQ(calls[next].op, "SetLoopPosSoundMem");
        EXPECT_EQ(calls[next].i[0], sound.loop);
        EXPECT_EQ(calls[next].handle, *sound.field);
        ++next;
      }
      EXPECT_EQ(calls[next].op, "ChangeVolumeSoundMem");
      EXPECT_EQ(calls[next].i[0], sound.volume);
      EXPECT_EQ(calls[next].handle, *sound.field);
      ++next;
    }
    EXPECT_EQ(next, calls.size());
  }
}

TEST_F(RaceSoundTest, EngineRateFollowsLastFramesNeedle) {
  LoadRace(GAME_MODE_VS_BATTLE, 1);
  const struct {
    double needle;
    int hertz;
  } cases[] = {
      {1.570796, 38157},  // at rest, as set up for the first frame
      {6.310796, 63104},  // at the stop
      {4.0, 50942},       // cut toward zero from 50942.5
      {6.5, 64100},
  };
  // The four cases lie on one line of about 5263 Hz a radian through 38157 Hz at rest. The needle
  // at 6.5, past the stop, gives 64100 rather than the stop's 63104, so the rate is not held at
  // the stop.
  for (const auto& c : cases) {
    HeadlessClearCalls();
    HudAssets.needleAngle = c.needle;
    UpdateRaceSounds();
    const auto rates = CallsOf("SetFrequencySoundMem");
    // The rate is set exactly once an update, and only on the engine.
    ASSERT_EQ(rates.size(), 1u) << c.needle;
    EXPECT_EQ(rates[0].handle, RaceSounds.engine);
    EXPECT_EQ(rates[0].i[0], c.hertz) << c.needle;
  }
}

TEST_F(RaceSoundTest, EngineAndMusicLoopFromTheFirstFrameAndRestartOnlyWhenStopped) {
  LoadRace(GAME_MODE_TIME_ATTACK, 0);
  RaceState.startHold = 1;  // still the intro: the loops run all the same
  UpdateRaceSounds();
  EXPECT_EQ(WhatHappenedTo(RaceSounds.engine), "play");
  EXPECT_EQ(WhatHappenedTo(RaceSounds.music), "play");

  HeadlessClearCalls();
  HeadlessAdvanceClock(17);
  UpdateRaceSounds();
  EXPECT_EQ(WhatHappenedTo(RaceSounds.engine), "none");
  EXPECT_EQ(WhatHappenedTo(RaceSounds.music), "none");

  // With the music stopped, the next update starts it again from the beginning, while the engine,
  // still playing, is left alone.
  StopSoundMem(RaceSounds.music);
  HeadlessClearCalls();
  UpdateRaceSounds();
  EXPECT_EQ(WhatHappenedTo(RaceSounds.engine), "none");
  EXPECT_EQ(WhatHappenedTo(RaceSounds.music), "play");
}

TEST_F(RaceSoundTest, BrakeAndSquealLoopWhileTheirConditionsHold) {
  LoadRace(GAME_MODE_VS_BATTLE, 1);
  const struct {
    const char* name;
    unsigned zHeld;
    unsigned xHeld;
    float kmh;
    int driftLeft, driftRight;
    float steerLeft, steerRight;
    int raceOver, startHold;
    const char* brake;
    const char* squeal;
  } cases[] = {
      {"cruising", 0, 1, 150, 0, 0, 0, 0, 0, 0, "stop", "stop"},
      {"braking fast", 1, 0, 81, 0, 0, 0, 0, 0, 0, "play", "stop"},
      {"braking with the throttle held", 5, 5, 200, 0, 0, 0, 0, 0, 0, "play", "stop"},
      {"braking at exactly 80", 1, 0, 80, 0, 0, 0, 0, 0, 0, "stop", "stop"},
      {"left drift while slow", 0, 0, 30, 1, 0, 0, 0, 0, 0, "stop", "play"},
      {"right drift", 0, 0, 120, 0, 1, 0, 0, 0, 0, "stop", "play"},
      {"steering at the limit fast", 0, 1, 81, 0, 0, 0.5f, 0, 0, 0, "stop", "play"},
      {"steering at the limit at 80", 0, 1, 80, 0, 0, 0, 0.5f, 0, 0, "stop", "stop"},
      {"steering short of the limit", 0, 1, 150, 0, 0, 0.49f, 0.2f, 0, 0, "stop", "stop"},
      {"race over", 1, 0, 150, 1, 0, 0, 0, 1, 0, "none", "none"},
      {"rolling start", 1, 0, 160, 0, 0, 0.5f, 0, 0, 1, "none", "none"},
  };
  // Brake loops when Z is held above 80 km/h, with or without the throttle. Squeal loops on either
  // drift at any speed, or on steering at the limit above 80 km/h. Otherwise each gets a stop, and
  // once the race is over or during the start hold neither is touched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case from silence, so that a start shows.
    StopSoundMem(RaceSounds.brake);
    StopSoundMem(RaceSounds.squeal);
    // Clearing after the stops keeps only the update's own calls, so a "stop" here means the
    // update stopped a sound that was already silent.
    HeadlessClearCalls();
    HoldKey(KEY_INPUT_Z, c.zHeld);
    HoldKey(KEY_INPUT_X, c.xHeld);
    DriveState.kmh = c.kmh;
    DriveState.driftLeft = c.driftLeft;
    DriveState.driftRight = c.driftRight;
    DriveState.steerLeft = c.steerLeft;
    DriveState.steerRight = c.steerRight;
    // Steer values of 0.5 sit at this limit; 0.49 and 0.2 fall short of it.
    DriveState.steerLimit = 0.5f;
    RaceState.raceOver = c.raceOver;
    RaceState.startHold = c.startHold;
    UpdateRaceSounds();
    EXPECT_EQ(WhatHappenedTo(RaceSounds.brake), c.brake);
    EXPECT_EQ(WhatHappenedTo(RaceSounds.squeal), c.squeal);
  }
}

TEST_F(RaceSoundTest, APlayingLoopIsKeptAndAOneFrameStopRestartsItFromTheBeginning) {
  LoadRace(GAME_MODE_VS_BATTLE, 1);
  DriveState.kmh = 150;
  // Z is held for two frames, released for one, then held again: the loop starts, is left playing,
  // stops, and starts again from its beginning.
  const unsigned zByFrame[] = {1, 2, 0, 1};
  const char* expected[] = {"play", "none", "stop", "play"};
  for (int frame = 0; frame < 4; ++frame) {
    HeadlessClearCalls();
    HoldKey(KEY_INPUT_Z, zByFrame[frame]);
    UpdateRaceSounds();
    HeadlessAdvanceClock(17);
    EXPECT_EQ(WhatHappenedTo(RaceSounds.brake), expected[frame]) << "frame " << frame;
  }
}

TEST_F(RaceSoundTest, DoesNothingOnceAnEndingReachesItsClosingPhase) {
  LoadRace(GAME_MODE_VS_BATTLE, 1);
  HoldKey(KEY_INPUT_Z, 1);
  DriveState.kmh = 150;
  const struct {
    int finishPhase, raceOutPhase;
    bool silent;
  } cases[] = {{3, 0, false}, {4, 0, true}, {6, 0, true}, {0, 3, false}, {0, 4, true}};
  for (const auto& c : cases) {
    RaceState.finishPhase = c.finishPhase;
    RaceState.raceOutPhase = c.raceOutPhase;
    // Stopping the engine each time gives a running update something to start, so silence shows
    // that the update did nothing.
    StopSoundMem(RaceSounds.engine);
    HeadlessClearCalls();
    UpdateRaceSounds();
    EXPECT_EQ(HeadlessCalls().empty(), c.silent) << c.finishPhase << " " << c.raceOutPhase;
  }
}

TEST_F(RaceSoundTest, ASoundThatFailedToLoadIsNeverStarted) {
  LoadRace(GAME_MODE_VS_BATTLE, 1);
  // A handle of -1 marks a failed load; the held brake, the drift and both loops would otherwise
  // start these sounds here.
  RaceSounds.engine = -1;
  RaceSounds.music = -1;
  RaceSounds.brake = -1;
  RaceSounds.squeal = -1;
  HoldKey(KEY_INPUT_Z, 1);
  DriveState.kmh = 150;
  DriveState.driftLeft = 1;
  UpdateRaceSounds();
  EXPECT_TRUE(CallsOf("PlaySoundMem").empty());
}

}  // namespace
