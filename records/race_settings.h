// The player's choices for the race: written by the menus, copied by the race's set-up.
#pragma once

enum GameMode { GAME_MODE_VS_BATTLE = 0, GAME_MODE_TIME_ATTACK = 1, GAME_MODE_EXIT = 2 };

// The menus' numbering of the handling types (the car catalogue numbers its classes otherwise).
enum HandlingType { HANDLING_MILD = 0, HANDLING_BALANCE = 1, HANDLING_DYNAMIC = 2 };

struct RaceSettingsRecord {
  int mode;            // GameMode
  int course;          // CourseIndex
  int musicChoice;     // 0 the course's default, 1..6 a track
  int comLevel;        // 1..SaveData.comLevel
  int handlingType;    // HandlingType
  int carSlot;         // position in the type's car list
  int tuned;           // 0 standard body, 1 tuned
  int colour;          // 0..9
  int transmission;    // 0 automatic, 1 manual
};

extern RaceSettingsRecord RaceSettings;
