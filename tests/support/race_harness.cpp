/*
 * Drives the game's race code under the headless kit for tests. StartTestKit ends any running kit,
 * clears the headless state and restarts with a fresh save record. StartTestRace copies a
 * RaceChoice into the global RaceSettings before the race set-up reads them, and RunRaceFrames
 * steps the race with an optional per-frame hook. StopTestKit releases the race before it shuts
 * the kit down.
 */
#include "tests/support/race_harness.h"

#include <algorithm>

#include "frame/race_handover.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "race/race_frame.h"
#include "records/save_data.h"

void StartTestKit() {
  // Ending first lets a test start cleanly even if an earlier test left the kit running.
  DxLib_End();
  HeadlessReset();
  DxLib_Init();
  ResetSaveData();
}

void StopTestKit() {
  ReleaseRace();
  DxLib_End();
  HeadlessReset();
}

void StartTestRace(const RaceChoice& choice) {
  RaceSettings.mode = choice.mode;
  RaceSettings.course = choice.course;
  RaceSettings.musicChoice = choice.musicChoice;
  RaceSettings.comLevel = choice.comLevel;
  RaceSettings.handlingType = choice.handlingType;
  RaceSettings.carSlot = choice.carSlot;
  RaceSettings.tuned = choice.tuned;
  RaceSettings.colour = choice.colour;
  RaceSettings.transmission = choice.transmission;
  SetUpRace();
}

void RunRaceFrames(int count, const std::function<void(int)>& beforeFrame) {
  for (int frame = 0; frame < count; ++frame) {
    if (beforeFrame) beforeFrame(frame);
    RunRaceFrame();
  }
}

int CountKitCalls(const std::string& op) {
  const auto& calls = HeadlessCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const kit::KitCall& c) { return c.op == op; }));
}
