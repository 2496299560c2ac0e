#include "race/race_clocks.h"

#include "kit/kit.h"
#include "race/course_setup.h"
#include "race/laps.h"
#include "race/race_state.h"

RaceClockRecord RaceClock;
SplitTimeRecord SplitTime;

namespace {

// Laps and sections per lap of each course group: beginner, advance, expert. A lap's sections run
// from the line through each checkpoint of the group back to the line.
constexpr int GroupLaps[3] = {5, 4, 2};
constexpr int GroupSections[3] = {2, 3, 5};

// Every lap not yet completed takes the clock for the car's current section, so a section's slot
// stops as the car leaves it and the same section of later laps holds only the few milliseconds
// between two readings until that lap is driven.
void UpdateSectionTimes() {
  const int group = CourseInfo.course % 3;
  const int sections = GroupSections[group];
  if (PlayerLap.sector < 0 || PlayerLap.sector >= sections) return;
  for (int lap = 1; lap <= GroupLaps[group]; ++lap) {
    if (PlayerLap.lapCount > lap) continue;
    const int slot = (lap - 1) * sections + PlayerLap.sector;
    int time = GetNowCount() - RaceClock.raceStart;
    for (int lower = 0; lower < slot; ++lower) time -= RaceClock.sectionTimes[lower];
    RaceClock.sectionTimes[slot] = time;
  }
}

}  // namespace

void UpdateRaceClocks() {
  const bool finished = PlayerLap.lapCount >= CourseInfo.laps + 1;
  RaceClock.elapsed = GetNowCount() - RaceClock.raceStart;
  if (!finished)
    RaceClock.finishStamp = GetNowCount();
  else
    RaceClock.sinceFinish = GetNowCount() - RaceClock.finishStamp;
  if (RaceState.raceOutPhase == RACE_OUT_NONE)
    RaceClock.raceOutStamp = GetNowCount();
  else
    RaceClock.sinceRaceOut = GetNowCount() - RaceClock.raceOutStamp;
  UpdateSectionTimes();
  if (!finished) RaceClock.totalTime = GetNowCount() - RaceClock.raceStart;
}

void SplitMilliseconds(int ms) {
  SplitTime.minutes = ms / 60000;
  SplitTime.seconds = (ms - SplitTime.minutes * 60000) / 1000;
  SplitTime.milliseconds = ms - (ms / 1000) * 1000;
}
