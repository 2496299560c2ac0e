// One race frame and the race's central record.
#pragma once

// The player's finish, from the finish line to the end of the race.
enum FinishPhase {
  FINISH_NONE = 0,
  FINISH_BANNER_IN = 1,      // the car coasts, the finish banner slides in
  FINISH_BANNER_OUT = 2,     // 5000 ms after the finish
  FINISH_RESULT_PANEL = 3,   // X moves on once 9500 ms have passed
  FINISH_CLOSING_IN = 4,     // engine and music stopped, the closing banner slides in
  FINISH_CLOSING_OUT = 5,    // 5000 ms after the X press
  FINISH_RACE_ENDS = 6,
};

// Time ran out, or the computer car finished first.
enum RaceOutPhase {
  RACE_OUT_NONE = 0,
  RACE_OUT_SLOWING = 1,      // the car slows to a stop
  RACE_OUT_BANNER_IN = 2,
  RACE_OUT_BANNER_OUT = 3,   // 5000 ms after the race-out began
  RACE_OUT_CLOSING_IN = 4,   // race over, engine and music stopped
  RACE_OUT_CLOSING_OUT = 5,  // 10000 ms after the race-out began
  RACE_OUT_RACE_ENDS = 6,
};

struct RaceStateRecord {
  int mode;             // GameMode: VS BATTLE or TIME ATTACK
  int raceRunning;      // 1 from GO until an ending begins
  int raceOver;         // 1 once the race is decided for the cameras and cars
  int playerFinished;   // 1 from the player's finish: controls off, guide walls on
  int startHold;        // 1 while a rolling start waits for GO
  int finishPhase;      // FinishPhase
  int raceOutPhase;     // RaceOutPhase
  int saveState;        // 0 nothing to save, 1 save data changed, 2 written
  int bannerX;          // left x of the 380-wide end banner; 640 off screen, 220 at rest
  int extensionBanner;  // 0 idle, 1 requested, higher: the banner's animation
  int lapBanner;        // 0 idle, 1 requested, higher: the banner's animation
};

extern RaceStateRecord RaceState;

void RunRaceFrame();
// The larger of the two end phases; the race is over at 6.
int GetRaceEndPhase();
