#include "race/race_clocks.h"

RaceClockRecord RaceClock;
SplitTimeRecord SplitTime;

void UpdateRaceClocks() {}

void SplitMilliseconds(int) {}
