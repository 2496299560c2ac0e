// The race time, the section times and the timers of the two endings.
#pragma once

// Milliseconds of the kit's clock.
struct RaceClockRecord {
  int raceStart;         // the clock at GO; not reset by the race set-up
  int elapsed;           // since GO
  int totalTime;         // from GO until the player's finish, then frozen
  int sectionTimes[12];  // section k of lap n at (n - 1) x sections per lap + k
  int finishStamp;
  int sinceFinish;
  int raceOutStamp;
  int sinceRaceOut;
  int closingStamp;      // when the finish's closing banner began; not reset by the set-up
  int sinceClosing;      // not reset by the set-up
};

// A time split for display; one shared record, overwritten by every split.
struct SplitTimeRecord {
  int minutes;
  int seconds;
  int milliseconds;
};

extern RaceClockRecord RaceClock;
extern SplitTimeRecord SplitTime;

void SplitMilliseconds(int ms);

void UpdateRaceClocks();
