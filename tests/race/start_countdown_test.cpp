/*
 * Tests UpdateStartCountdown alone and inside whole race frames, driven by RaceCamera.introClock.
 * Below 1000 the countdown sound restarts each frame, and from 1000 to 3999 it draws 3, 2 and 1 in
 * their colours. From 4000 the GO! banner shows until 5999, and the first call past 4000 starts
 * the race, clears startHold, plays the go sound and stamps RaceClock.raceStart with the kit's
 * clock. Once the laps or a race-out have begun, the sounds and the start are skipped. Results are
 * read from the kit's recorded calls.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_frame.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "race/start_countdown.h"
#include "records/race_settings.h"
#include "tests/race/hud_fixture.h"
#include "tests/support/race_harness.h"

namespace {

using StartCountdownTest = HudTest;

bool Drawn(const std::string& text) {
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.text == text) return true;
  }
  return false;
}

// Counts background plays of this handle whose restart flag is 1.
int PlaysOf(int sound) {
  int plays = 0;
  for (const kit::KitCall& call : CallsOf("PlaySoundMem")) {
    if (call.handle == sound && call.i[0] == DX_PLAYTYPE_BACK && call.i[1] == 1) ++plays;
  }
  return plays;
}

TEST_F(StartCountdownTest, CountsThreeTwoOneOnTheIntroClockAndGivesGoAfter4000) {
  const struct {
    int t;
    bool countdownSound;
    std::vector<DrawnText> texts;
    bool go;
  } cases[] = {
      {0, true, {}, false},  // the fly-around: the sound restarts every frame
      {999, true, {}, false},
      {1000, false, {{"3", 310, 200, 0xFAFAFA, 0}}, false},
      {1999, false, {{"3", 310, 200, 0xFAFAFA, 0}}, false},
      {2000, false, {{"2", 310, 200, 0xFA9696, 0}}, false},
      {3000, false, {{"1", 310, 200, 0xFA3232, 0}}, false},
      {3999, false, {{"1", 310, 200, 0xFA3232, 0}}, false},
      {4000, false, {{"GO!", 290, 200, Red, 0}}, false},  // shown, but the race has not started
      {4001, false, {{"GO!", 290, 200, Red, 0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    // A fresh race each case, so one case's start cannot carry into the next.
    LoadRace(GAME_MODE_VS_BATTLE, 2);
    RaceState.startHold = 1;
    RaceCamera.introClock = c.t;
    // A fixed clock lets the start time be checked exactly.
    HeadlessSetNow(123456);
    UpdateStartCountdown();
    EXPECT_EQ(PlaysOf(RaceSounds.countdown), c.countdownSound ? 1 : 0);
    std::vector<DrawnText> expected = c.texts;
    // The font handle is known only after the load, so it is filled in here.
    for (DrawnText& text : expected) text.font = HudAssets.font60Edge;
    EXPECT_EQ(DrawnTexts(), expected);
    // The start needs the clock strictly past 4000; 4000 itself only draws the banner.
    EXPECT_EQ(RaceState.raceRunning, c.go ? 1 : 0);
    EXPECT_EQ(RaceState.startHold, c.go ? 0 : 1);
    EXPECT_EQ(PlaysOf(RaceSounds.go), c.go ? 1 : 0);
    if (c.go) {
      EXPECT_EQ(RaceClock.raceStart, 123456);
    }
  }
}

TEST_F(StartCountdownTest, GoComesOnceAndItsBannerStaysUntil5999WhateverTheRaceDoes) {
  LoadRace(GAME_MODE_TIME_ATTACK, 1);
  RaceClock.raceStart = 77;  // the previous race's GO
  const int clocks[] = {4010, 4027, 5999, 6000};
  const int goTexts[] = {1, 1, 1, 0};
  for (int frame = 0; frame < 4; ++frame) {
    HeadlessClearCalls();
    RaceCamera.introClock = clocks[frame];
    HeadlessSetNow(5000 + frame);
    if (frame == 2) RaceState.raceOutPhase = 1;  // a race-out does not take the banner away
    UpdateStartCountdown();
    // Only the first frame past 4000 plays GO and sets raceStart, to that frame's clock of 5000;
    // 4027 and later leave both alone.
    EXPECT_EQ(PlaysOf(RaceSounds.go), frame == 0 ? 1 : 0) << frame;
    // The banner is drawn through 5999 and is gone at 6000.
    EXPECT_EQ(static_cast<int>(DrawnTexts().size()), goTexts[frame]) << frame;
  }
  EXPECT_EQ(RaceClock.raceStart, 5000);
}

TEST_F(StartCountdownTest, StaysQuietOnceTheLapsOrARaceOutHaveBegun) {
  const struct {
    const char* name;
    int lapCount, raceOutPhase;
  } cases[] = {
      {"time out before the first crossing", 0, 1},
      {"over the line before GO", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRace(GAME_MODE_VS_BATTLE, 0);
    RaceClock.raceStart = 99;
    PlayerLap.lapCount = c.lapCount;
    RaceState.raceOutPhase = c.raceOutPhase;
    // At 500 there is no countdown sound and at 1500 no number; only the 4500 frame's GO! banner
    // is drawn.
    for (int t : {500, 1500, 4500}) {
      RaceCamera.introClock = t;
      UpdateStartCountdown();
    }
    EXPECT_TRUE(CallsOf("PlaySoundMem").empty());
    EXPECT_EQ(TextsOnly(), std::vector<std::string>{"GO!"});
    EXPECT_EQ(RaceState.raceRunning, 0);
    // The earlier race's start time stays at 99.
    EXPECT_EQ(RaceClock.raceStart, 99);
  }
}

// Whole race frames from the set-up: the intro fly-around hands over, then the countdown runs on
// its clock and gives GO as the frame's last step.
TEST_F(StartCountdownTest, ARaceFromItsSetUpCountsDownAfterTheFlyAroundAndStarts) {
  RaceChoice choice;
  choice.course = 1;
  StartTestRace(choice);
  struct Frame {
    int introClock;
    bool countdownSound, goSound;
    std::string number;
    int raceRunning;
  };
  std::vector<Frame> frames;
  // go stays 0 until the race is first seen running; index 0 cannot be that frame, since its clock
  // is 0.
  size_t go = 0;
  // Runs until three frames past the first running frame, with 1000 frames as the bound if GO
  // never comes.
  while (frames.size() < 1000 && (go == 0 || frames.size() < go + 3)) {
    HeadlessClearCalls();
    RunRaceFrames(1);
    if (frames.empty()) {
      // Only the first frame is checked for the engine and music loops starting.
      for (int loop : {RaceSounds.engine, RaceSounds.music}) {
        bool started = false;
        for (const kit::KitCall& call : CallsOf("PlaySoundMem")) {
          started = started || (call.handle == loop && call.i[0] == DX_PLAYTYPE_LOOP);
        }
        EXPECT_TRUE(started) << "the engine and the music loop from the first frame";
      }
    }
    Frame frame{RaceCamera.introClock, PlaysOf(RaceSounds.countdown) == 1, PlaysOf(RaceSounds.go) == 1, "",
                RaceState.raceRunning};
    for (const DrawnText& text : DrawnTexts()) {
      // Numbers are picked out by font and their 310, 200 spot, which leaves out GO! drawn at 290.
      if (text.font == HudAssets.font60Edge && text.y == 200 && text.x == 310) frame.number = text.text;
    }
    if (go == 0 && frame.raceRunning == 1) go = frames.size();
    frames.push_back(frame);
  }
  ASSERT_GT(go, 0u);
  ASSERT_EQ(frames.size(), go + 3);
  EXPECT_EQ(frames[go].raceRunning, 1);
  // GO falls on the first frame whose clock passes 4000.
  EXPECT_GT(frames[go].introClock, 4000);
  EXPECT_LE(frames[go - 1].introClock, 4000);
  EXPECT_TRUE(frames[go].goSound);
  EXPECT_FALSE(frames[go + 1].goSound || frames[go + 2].goSound);
  EXPECT_EQ(RaceState.startHold, 0);
  EXPECT_GT(RaceClock.raceStart, 0);

  EXPECT_EQ(frames[0].introClock, 0);
  EXPECT_TRUE(frames[0].countdownSound);
  size_t firstThree = 0;
  for (size_t i = 0; i < go; ++i) {
    EXPECT_EQ(frames[i].countdownSound, frames[i].introClock < 1000) << i;
    const int t = frames[i].introClock;
    // The expected number for the clock: none before 1000 or from 4000, otherwise 3, 2 or 1, a
    // thousand apart.
    const char* number = t >= 4000 ? "" : t >= 3000 ? "1" : t >= 2000 ? "2" : t >= 1000 ? "3" : "";
    EXPECT_EQ(frames[i].number, number) << i;
    if (firstThree == 0 && frames[i].number == "3") firstThree = i;
  }
  // About a second of countdown sound and three seconds of numbers at 60 frames a second.
  EXPECT_NEAR(static_cast<double>(go - firstThree), 180.0, 2.0);
}

// The same whole-frame countdown on every start: the rolling starts roll on at velocity 40 with the
// steering held, still short of the line at GO.
TEST_F(StartCountdownTest, EveryCourseCountsDownFromItsSetUpToGoWithTheLapCounterAtZero) {
  const struct {
    int course;
    float startVelocity;
    // Courses 0 and 3 are rolling starts held at velocity 40; courses 1 and 5 start standing with
    // no hold.
    int startHold;
  } cases[] = {{0, 40, 1}, {3, 40, 1}, {1, 0, 0}, {5, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course);
    // Restarting the kit gives each course a clean set-up.
    StopTestKit();
    StartTestKit();
    RaceChoice choice;
    choice.course = c.course;
    StartTestRace(choice);
    EXPECT_EQ(RaceState.startHold, c.startHold);
    EXPECT_EQ(DriveState.velocity, c.startVelocity);
    int frames = 0, handOver = -1, three = -1;
    while (RaceState.raceRunning == 0 && frames < 1000) {
      HeadlessClearCalls();
      RunRaceFrames(1);
      // handOver is the first frame whose intro clock has left 0, where the fly-around hands over.
      if (handOver < 0 && RaceCamera.introClock > 0) handOver = frames;
      for (const DrawnText& text : DrawnTexts()) {
        if (three < 0 && text.text == "3" && text.x == 310 && text.y == 200) three = frames;
      }
      if (RaceState.raceRunning == 0) {
        // Until GO, neither the held velocity nor the lap count may change.
        EXPECT_EQ(DriveState.velocity, c.startVelocity) << "frame " << frames;
        EXPECT_EQ(PlayerLap.lapCount, 0) << "frame " << frames;
      }
      ++frames;
    }
    ASSERT_EQ(RaceState.raceRunning, 1) << "no GO in " << frames << " frames";
    EXPECT_GT(handOver, 0);
    // The 3 must come after the hand-over.
    EXPECT_GT(three, handOver);
    EXPECT_TRUE(Drawn("GO!"));
    EXPECT_EQ(PlayerLap.lapCount, 0);
    EXPECT_EQ(RaceState.startHold, 0);
    EXPECT_GT(RaceCamera.introClock, 4000);
  }
}

}  // namespace
