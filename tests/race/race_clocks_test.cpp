#include <gtest/gtest.h>

#include <string>

#include "tests/race/lap_fixture.h"

namespace {

using laptest::LapTest;
using laptest::RaceStartMs;

TEST(SplitMilliseconds, SplitsIntoMinutesSecondsAndMilliseconds) {
  const struct {
    int ms, minutes, seconds, milliseconds;
  } cases[] = {
      {0, 0, 0, 0},          {999, 0, 0, 999},        {1000, 0, 1, 0},      {59999, 0, 59, 999},
      {60000, 1, 0, 0},      {754321, 12, 34, 321},   {3600000, 60, 0, 0},  {-1500, 0, -1, -500},
      {-61001, -1, -1, -1},  {900000, 15, 0, 0},
  };
  for (const auto& c : cases) {
    SplitMilliseconds(c.ms);
    EXPECT_EQ(SplitTime.minutes, c.minutes) << c.ms;
    EXPECT_EQ(SplitTime.seconds, c.seconds) << c.ms;
    EXPECT_EQ(SplitTime.milliseconds, c.milliseconds) << c.ms;
  }
}

// A frame of the clocks at a moment of the race, the player in a given lap and section.
void ClockFrame(int sinceGo, int lapCount, int sector) {
  HeadlessSetNow(RaceStartMs + sinceGo);
  PlayerLap.lapCount = lapCount;
  PlayerLap.sector = sector;
  UpdateRaceClocks();
}

// Section i of the race lasts 1000 + 37 i ms; the car is seen once inside it and once at its end.
TEST_F(LapTest, SectionTimesFollowTheCarLapByLapAndFreezeAtTheFinish) {
  const int sectionsPerLap[3] = {2, 3, 5};
  for (int course = 0; course < 6; ++course) {
    SCOPED_TRACE("course " + std::to_string(course));
    SetCourse(course);
    StartRace(GAME_MODE_TIME_ATTACK);
    const int sections = sectionsPerLap[course % 3];
    const int used = CourseInfo.laps * sections;

    // Before the first crossing the first section runs from GO; the first lap of every section
    // in later laps holds what is left between readings: nothing on a scripted clock.
    ClockFrame(400, 0, 0);
    EXPECT_EQ(RaceClock.sectionTimes[0], 400);
    EXPECT_EQ(RaceClock.elapsed, 400);
    EXPECT_EQ(RaceClock.totalTime, 400);

    int end = 0;
    for (int i = 0; i < used; ++i) {
      const int lap = i / sections + 1;
      const int sector = i % sections;
      ClockFrame(end + 500, lap, sector);
      EXPECT_EQ(RaceClock.sectionTimes[i], 500);
      for (int later = lap + 1; later <= CourseInfo.laps; ++later)
        EXPECT_EQ(RaceClock.sectionTimes[(later - 1) * sections + sector], 0);
      end += 1000 + 37 * i;
      ClockFrame(end, lap, sector);
    }
    ClockFrame(end + 16, CourseInfo.laps + 1, 0);
    ClockFrame(end + 2016, CourseInfo.laps + 1, 0);

    for (int i = 0; i < 12; ++i) EXPECT_EQ(RaceClock.sectionTimes[i], i < used ? 1000 + 37 * i : 0) << "slot " << i;
    EXPECT_EQ(RaceClock.totalTime, end);
    EXPECT_EQ(RaceClock.sinceFinish, 2016);
    EXPECT_EQ(RaceClock.elapsed, end + 2016);
    EXPECT_EQ(RaceClock.sinceRaceOut, 0);
  }
}

// Without a finish the total and the current section run on through the race-out, and the
// sections never reached stay empty.
TEST_F(LapTest, ARaceOutTimesItselfAndTheRaceRunsOn) {
  SetCourse(1);
  ClockFrame(3000, 1, 0);
  ClockFrame(4000, 1, 1);
  ClockFrame(50000, 1, 1);
  EXPECT_EQ(RaceClock.raceOutStamp, RaceStartMs + 50000);
  RaceState.raceOutPhase = RACE_OUT_SLOWING;
  ClockFrame(50016, 1, 1);
  RaceState.raceOutPhase = RACE_OUT_CLOSING_OUT;
  ClockFrame(60000, 1, 1);

  EXPECT_EQ(RaceClock.sinceRaceOut, 10000);
  EXPECT_EQ(RaceClock.raceOutStamp, RaceStartMs + 50000);
  EXPECT_EQ(RaceClock.totalTime, 60000);
  EXPECT_EQ(RaceClock.sinceFinish, 0);
  EXPECT_EQ(RaceClock.finishStamp, RaceStartMs + 60000);
  EXPECT_EQ(RaceClock.sectionTimes[0], 3000);
  EXPECT_EQ(RaceClock.sectionTimes[1], 57000);
  for (int slot = 2; slot < 12; ++slot) EXPECT_EQ(RaceClock.sectionTimes[slot], 0) << "slot " << slot;
}

}  // namespace
