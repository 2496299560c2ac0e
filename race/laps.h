// Laps, checkpoints and the time budget of both cars.
#pragma once

struct LapState {
  int lapCount;     // 0 before the first forward crossing, n during lap n; laps + 1 has finished
  int zoneState;    // where the car was last seen at the line: 0 neither, 1 zone A, 2 zone B
  int reverseDebt;  // backward crossings not yet made good; never below 0
  int sector;       // the player's checkpoints passed in this lap, 0..4
};

extern LapState PlayerLap;

// Also runs the finish sequence in every frame once the player has finished.
void UpdatePlayerLap();
void UpdateRivalLap();
// The time left in whole seconds while the race runs, for the head-up display, which calls it
// once per frame after the race clocks; at 0 or less it starts the race-out. Returns the number
// to show: the budget before GO, the time left while the race runs, 0 from a race-out on.
int UpdateTimeLeft();
