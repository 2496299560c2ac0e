// The race's central record and the phases of its two endings.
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

// The race's central record. Each step of the race writes only its own fields; who writes what:
//   set-up      LoadPlayerCar (player_car_setup), ResetPlayerDrive (engine_gearbox) and
//               LoadRaceHud (meter_map) set every field's start value;
//   laps        UpdatePlayerLap, UpdateRivalLap and UpdateTimeLeft (laps) start the endings and
//               request the banners;
//   countdown   UpdateStartCountdown (start_countdown) gives GO;
//   endings     UpdateFinishSequence and UpdateRaceOutSequence (race_endings) move the phases,
//               the closing banner and the save;
//   display     the head-up display (race_hud) runs the banners' animations to their end.
struct RaceStateRecord {
  int mode;             // GameMode, VS BATTLE or TIME ATTACK. Set-up.
  int raceRunning;      // 1 from GO until an ending begins. Set-up, countdown, endings.
  int raceOver;         // 1 once the race is decided for the cameras and cars. Set-up, endings.
  int playerFinished;   // 1 from the player's finish: controls off, guide walls on. Set-up, endings.
  int startHold;        // 1 while a rolling start waits for GO. Set-up, countdown.
  int finishPhase;      // FinishPhase. Set-up, laps (the finish line), endings.
  int raceOutPhase;     // RaceOutPhase. Set-up, laps (time up, computer car's finish), endings.
  int saveState;        // 0 nothing to save, 1 save data changed, 2 written. Set-up, endings.
  int bannerX;          // left x of the 380-wide end banner; 640 off screen, 220 at rest.
                        // Set-up, endings.
  int extensionBanner;  // 0 idle, 1 requested, higher: the banner's animation. Set-up, laps, display.
  int lapBanner;        // 0 idle, 1 requested, higher: the banner's animation. Set-up, laps, display.
};

extern RaceStateRecord RaceState;
