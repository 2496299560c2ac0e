/*
 * Stands in for each race-frame step with a function that writes its own name into the kit's call
 * log and then runs any action a test registered under that name. Tests register actions with
 * OnStep and clear them with ClearStepActions. RecordedFrame reads back the step names interleaved
 * with the frame's kit ops.
 */
#include "tests/race/recording_steps.h"

#include <map>

#include "kit/core/base/call_log.h"
#include "kit/headless.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_endings.h"
#include "race/race_hud.h"
#include "race/race_scene.h"
#include "race/race_sound.h"
#include "race/rival_driving.h"
#include "race/start_countdown.h"
#include "race/steering_drift.h"

namespace {

std::map<std::string, std::function<void()>>& Actions() {
  // This is a function-local static built on first use, so registering works from any test
  // whatever the initialisation order. Actions stay registered across tests until
  // ClearStepActions.
  static std::map<std::string, std::function<void()>> actions;
  return actions;
}

void Step(const char* name) {
  kit::LogCall(name);
  auto action = Actions().find(name);
  // The name is logged before the action runs, so any kit calls the action makes appear after its
  // step.
  if (action != Actions().end()) action->second();
}

}  // namespace

std::vector<std::string> RecordedFrame() {
  std::vector<std::string> ops;
  for (const kit::KitCall& call : HeadlessCalls()) ops.push_back(call.op);
  // What follows the flip is the kit's own hold inside ScreenFlip.
  while (!ops.empty() && ops.back() != "ScreenFlip") ops.pop_back();
  return ops;
}

// Registering a second action under the same name replaces the first.
void OnStep(const std::string& step, std::function<void()> action) { Actions()[step] = std::move(action); }
void ClearStepActions() { Actions().clear(); }

void UpdateIntroCamera() { Step("UpdateIntroCamera"); }
void UpdateEngineAndGears() { Step("UpdateEngineAndGears"); }
void UpdatePlayerCar() { Step("UpdatePlayerCar"); }
void UpdatePlayerLap() { Step("UpdatePlayerLap"); }
void UpdateRaceOutSequence() { Step("UpdateRaceOutSequence"); }
void UpdateRivalCar() { Step("UpdateRivalCar"); }
void UpdateRivalLap() { Step("UpdateRivalLap"); }
void UpdateRaceCamera() { Step("UpdateRaceCamera"); }
void DrawRaceScene() { Step("DrawRaceScene"); }
void UpdateRaceClocks() { Step("UpdateRaceClocks"); }
void UpdateRaceSounds() { Step("UpdateRaceSounds"); }
void DrawMeterAndMap() { Step("DrawMeterAndMap"); }
void DrawRaceHud() { Step("DrawRaceHud"); }
void UpdateStartCountdown() { Step("UpdateStartCountdown"); }
