// Test support: the headless kit, a race set up from chosen settings, and frames run with keys.
#pragma once

#include <functional>
#include <string>

#include "records/race_settings.h"

// Starts the headless kit afresh (keys up, clock at 1000 ms, empty call record) with the
// fresh-start save record. Run from the folder that holds the sample assets.
void StartTestKit();
// Frees everything and shuts the kit down.
void StopTestKit();

struct RaceChoice {
  int mode = GAME_MODE_VS_BATTLE;
  int course = 0;
  int handlingType = HANDLING_BALANCE;
  int carSlot = 0;
  int colour = 0;
  int transmission = 0;
  int comLevel = 1;
  int musicChoice = 0;
  int tuned = 0;
};

// Writes the choice into RaceSettings and runs the race set-up.
void StartTestRace(const RaceChoice& choice);

// Runs race frames; beforeFrame (given the frame number from 0) may set keys or the clock first.
void RunRaceFrames(int count, const std::function<void(int frame)>& beforeFrame = nullptr);

// How many calls of that operation the call record holds.
int CountKitCalls(const std::string& op);
