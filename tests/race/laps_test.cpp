/*
 * Tests the lap counter on the marker course, with each test running a table of cases from a fresh
 * start. The cases cover line crossings from zone A to zone B, with backward crossings kept as a
 * debt; checkpoints that count only in order and add extension seconds, with a latch that blocks
 * repeats; the rival's finish starting the race-out; and the whole-second time-left count. Each
 * case is traced by its name so a failure points at the row.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/race/lap_fixture.h"

namespace {

using laptest::LapTest;
using laptest::Spot;

// The path is a string of Spot letters, with one lap step per letter, and the three numbers are
// the LapState fields expected after the last step.
struct ZoneCase {
  const char* name;
  const char* path;
  int lapCount, reverseDebt, zoneState;
};

// Both cars count the line with the same rules.
TEST_F(LapTest, LineCrossingsCountLapsAndBackwardCrossingsAreADebt) {
  // For example "AB-BA": A then B counts lap 1, '-' leaves both zones, and B then A is a backward
  // crossing, so the debt becomes 1 and the zone state ends at 1.
  const ZoneCase cases[] = {
      {"a forward crossing", "AB", 1, 0, 2},
      {"standing on zone B counts once", "ABBBB", 1, 0, 2},
      {"two laps", "AB-AB", 2, 0, 2},
      {"leaving zone A sideways forgets it", "A-B", 0, 0, 2},
      {"starting on zone B counts nothing", "BBB", 0, 0, 2},
      {"backing off zone B onto zone A is a debt", "AB-BA", 1, 1, 1},
      {"the next forward crossing pays it", "AB-BA-AB", 1, 0, 2},
      {"the one after counts", "AB-BA-AB-AB", 2, 0, 2},
      {"a lap backwards: two debts", "AB-BA-BA", 1, 2, 1},
      {"two debts: two crossings pay", "AB-BA-BA-AB-AB", 1, 0, 2},
      {"two debts: the third crossing counts", "AB-BA-BA-AB-AB-AB", 2, 0, 2},
      {"both zones at once: a lap and a debt", "AX", 1, 1, 1},
      {"each further frame on both pays and counts again", "AXXX", 1, 1, 1},
      {"zone B alone pays for good", "AXXB", 1, 0, 2},
      {"arriving on both from the side is a debt", "-X", 0, 1, 1},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartRace(GAME_MODE_VS_BATTLE);
    // Both cars stand on the same spot at each step, so their two LapStates must end up equal to
    // the same expected row.
    for (const char* where = c.path; *where; ++where) {
      CarPose.position = Spot(*where);
      RivalCar.position = Spot(*where);
      UpdatePlayerLap();
      UpdateRivalLap();
    }
    for (const LapState* lap : {&PlayerLap, &RivalCar.lap}) {
      EXPECT_EQ(lap->lapCount, c.lapCount);
      EXPECT_EQ(lap->reverseDebt, c.reverseDebt);
      EXPECT_EQ(lap->zoneState, c.zoneState);
    }
  }
}

// A clean race on each course, lap by lap through its group's checkpoints: every checkpoint and
// every lap after the first extends the budget once.
TEST_F(LapTest, ACleanRaceEarnsEachExtensionOnce) {
  // The budget before the last crossing is one extension per checkpoint per lap plus one per
  // crossing after the first. For course 0 that is 5 laps × 1 checkpoint + 4 crossings = 9 × 14;
  // for course 1 it is 4 × 2 + 3 = 11 × 12; for course 2 it is 2 × 4 + 1 = 9 × 20.
  const struct {
    int course;
    const char* lap;  // from zone B round to zone A, lingering on every marker
    int checkpoints;
    int budgetBeforeTheLastCrossing;
  } cases[] = {
      {0, "BB-11-A", 1, 50 + 9 * 14}, {1, "BB-11-22-A", 2, 50 + 11 * 12}, {2, "BB-11-22-33-44-A", 4, 50 + 9 * 20},
      {3, "BB-11-A", 1, 50 + 9 * 14}, {4, "BB-11-22-A", 2, 50 + 11 * 12}, {5, "BB-11-22-33-44-A", 4, 50 + 9 * 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("course " + std::to_string(c.course));
    SetCourse(c.course);
    StartRace(GAME_MODE_TIME_ATTACK);
    const int laps = CourseInfo.laps;

    // The player starts on zone A so that the first B is a forward crossing.
    DrivePlayer("A");
    for (int lap = 1; lap <= laps; ++lap) {
      // The banners are cleared each lap so the checks see only what this lap set.
      RaceState.extensionBanner = 0;
      RaceState.lapBanner = 0;
      DrivePlayer("B");
      EXPECT_EQ(PlayerLap.lapCount, lap);
      EXPECT_EQ(PlayerLap.sector, 0);
      // The lap counter's first step starts the race's laps and earns nothing.
      EXPECT_EQ(RaceState.extensionBanner, lap > 1 ? 1 : 0);
      EXPECT_EQ(RaceState.lapBanner, lap > 1 ? 1 : 0);
      DrivePlayer(c.lap);
      EXPECT_EQ(PlayerLap.sector, c.checkpoints);
      EXPECT_EQ(RaceState.extensionBanner, 1);
    }
    EXPECT_EQ(CourseInfo.timeBudget, c.budgetBeforeTheLastCrossing);
    EXPECT_EQ(RaceState.finishPhase, FINISH_NONE);

    // The crossing that takes the count past the course's laps finishes the race and still earns
    // one more extension.
    DrivePlayer("B");
    EXPECT_EQ(CourseInfo.timeBudget, c.budgetBeforeTheLastCrossing + CourseInfo.extensionSeconds);
    EXPECT_EQ(PlayerLap.lapCount, laps + 1);
    EXPECT_EQ(RaceState.finishPhase, FINISH_BANNER_IN);
    EXPECT_EQ(RaceState.raceOver, 1);
    EXPECT_EQ(RaceState.raceRunning, 0);

    // Crossings after the finish still count but only run the finish sequence on.
    DrivePlayer("-AB");
    EXPECT_EQ(PlayerLap.lapCount, laps + 2);
    EXPECT_EQ(RaceState.finishPhase, FINISH_BANNER_IN);
  }
}

// Course 2 is in the group with four checkpoints at 20 s each: "in order" earns 50 + 4 × 20 = 130.
// In the debt case, the checkpoint reached during the debt and the crossing that pays the debt
// earn nothing.
TEST_F(LapTest, CheckpointsCountInOrderOnlyAfterTheLineAndWithoutDebt) {
  const struct {
    const char* name;
    const char* path;
    int sector, budget, extensionBanner;
  } cases[] = {
      {"before the first crossing", "1-2-3-4", 0, 50, 0},
      {"out of order", "AB-2-3-1", 1, 70, 1},
      {"in order", "AB-1-2-3-4", 4, 130, 1},
      {"twice in one lap", "AB-1-1-1", 1, 70, 1},
      {"with a debt unpaid, and then the rest of the lap", "AB-BA-1-AB-2-3-4", 0, 50, 0},
      {"a line crossing resets the sector", "AB-1-2-AB", 0, 110, 1},
      {"reached while the latch still holds: sector, banner, no time", "AB-+", 2, 70, 1},
      {"the latch is released off every marker", "AB-+-3", 3, 90, 1},
  };
  // SetCourse runs once for all cases, and StartRace leaves the budget alone, so the budget is
  // reset to 50 per case.
  SetCourse(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRace(GAME_MODE_TIME_ATTACK);
    CourseInfo.timeBudget = 50;
    DrivePlayer(c.path);
    EXPECT_EQ(PlayerLap.sector, c.sector);
    EXPECT_EQ(CourseInfo.timeBudget, c.budget);
    EXPECT_EQ(RaceState.extensionBanner, c.extensionBanner);
  }
}

// Zone A does not hold the latch; zone B and the group's own checkpoints do.
TEST_F(LapTest, TheLatchIsHeldOnlyByTheGroupsExtensionFrames) {
  // The course group is course % 3: course 4 falls in group 1, whose checkpoints stop at 2, so
  // checkpoint 4 releases the latch.
  const struct {
    int course;
    char where;
    int latch;
  } cases[] = {
      {0, 'B', 1}, {0, '1', 1}, {0, '2', 0}, {0, 'A', 0}, {0, '-', 0}, {1, '2', 1},
      {1, '3', 0}, {2, '4', 1}, {5, '3', 1}, {4, '4', 0}, {3, '1', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("course ") + std::to_string(c.course) + " on " + c.where);
    SetCourse(c.course);
    StartRace(GAME_MODE_TIME_ATTACK);
    // The latch is set before a single step, so the check shows whether that spot keeps it held or
    // releases it.
    CourseInfo.extensionLatch = 1;
    DrivePlayer(std::string(1, c.where));
    EXPECT_EQ(CourseInfo.extensionLatch, c.latch);
  }
}

TEST_F(LapTest, TheComputerCarsFinishStartsTheRaceOutOnce) {
  const struct {
    const char* name;
    int finishPhase, raceOutPhaseBefore, raceOutPhaseAfter;
  } cases[] = {
      {"during the race", 0, 0, 1},
      {"after the player's finish, which it does not consult", 3, 0, 1},
      {"during a race-out already running", 0, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRace(GAME_MODE_VS_BATTLE);
    // Starting from the last lap, the rival's A-then-B crossing takes it to laps + 1, and the
    // race-out is checked after each of the two steps.
    RivalCar.lap.lapCount = CourseInfo.laps;
    RaceState.finishPhase = c.finishPhase;
    RaceState.raceOutPhase = c.raceOutPhaseBefore;
    for (char where : std::string("AB")) {
      RivalCar.position = Spot(where);
      UpdateRivalLap();
      EXPECT_EQ(RaceState.raceOutPhase, where == 'A' ? c.raceOutPhaseBefore : c.raceOutPhaseAfter);
    }
    EXPECT_EQ(RivalCar.lap.lapCount, CourseInfo.laps + 1);
    EXPECT_EQ(RaceState.finishPhase, c.finishPhase);
  }
}

// The time left is rounded up to whole seconds: 64 s minus 60.5 s is 3.5 s, shown as 4. A race-out
// phase already set is left unchanged.
TEST_F(LapTest, TimeLeftCountsWholeSecondsAndRunsOutAtZero) {
  const struct {
    const char* name;
    int raceRunning, raceOver, raceOutPhase, budget, elapsed;
    int shown, raceOutPhaseAfter;
  } cases[] = {
      {"before GO the budget", 0, 0, 0, 50, -90000, 50, 0},
      {"just after GO", 1, 0, 0, 50, 0, 50, 0},
      {"49.999 s: one second left", 1, 0, 0, 50, 49999, 1, 0},
      {"50 s: time up", 1, 0, 0, 50, 50000, 0, 1},
      {"long past after a stall", 1, 0, 0, 50, 80000, 0, 1},
      {"an extended budget", 1, 0, 0, 64, 60500, 4, 0},
      {"after the player's finish no longer tested", 0, 1, 0, 50, 90000, 50, 0},
      {"during a race-out", 0, 0, 2, 50, 1000, 0, 2},
      {"the computer car's win shows 0", 1, 0, 1, 200, 1000, 0, 1},
  };
  // There is no StartRace per case; each case overwrites every field this update is given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaceState.raceRunning = c.raceRunning;
    RaceState.raceOver = c.raceOver;
    RaceState.raceOutPhase = c.raceOutPhase;
    CourseInfo.timeBudget = c.budget;
    RaceClock.elapsed = c.elapsed;
    EXPECT_EQ(UpdateTimeLeft(), c.shown);
    EXPECT_EQ(RaceState.raceOutPhase, c.raceOutPhaseAfter);
  }
}

// The finish comes earlier in the frame than the time-left test, so it wins over a time-up.
TEST_F(LapTest, AFinishInTheFrameTheTimeRunsOutWins) {
  PlayerLap.lapCount = CourseInfo.laps;
  PlayerLap.zoneState = 1;
  // The clock starts one frame short of 50 s, so RunFrame's 10 ms advance lands exactly on the
  // time-up moment.
  HeadlessSetNow(laptest::RaceStartMs + 50000 - laptest::FrameMs);
  CarPose.position = Spot('B');
  RunFrame();
  EXPECT_EQ(RaceClock.elapsed, 50000);
  EXPECT_EQ(RaceState.finishPhase, FINISH_BANNER_IN);
  // The lap step runs first and stops the race, so the time-left check later in the same frame
  // starts no race-out.
  EXPECT_EQ(RaceState.raceOutPhase, RACE_OUT_NONE);
}

}  // namespace
