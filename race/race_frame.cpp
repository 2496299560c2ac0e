#include "race/race_frame.h"

#include "kit/kit.h"
#include "race/engine_gearbox.h"
#include "race/frame_pacer.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_endings.h"
#include "race/race_hud.h"
#include "race/race_scene.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "race/rival_driving.h"
#include "race/start_countdown.h"
#include "race/steering_drift.h"
#include "records/key_counts.h"
#include "records/race_settings.h"

// The order decides the race: laps are counted on this frame's move, a finish stops the computer
// car before it moves and is found before the time-left test of the head-up display, and GO comes
// last so that every step sees it from the next frame on.
void RunRaceFrame() {
  ClearDrawScreen();
  UpdateKeyCounts();
  UpdateIntroCamera();
  UpdateEngineAndGears();
  UpdatePlayerCar();
  if (RaceState.raceOutPhase == RACE_OUT_NONE) UpdatePlayerLap();
  UpdateRaceOutSequence();
  if (RaceState.mode == GAME_MODE_VS_BATTLE) {
    UpdateRivalCar();
    UpdateRivalLap();
  }
  UpdateRaceCamera();
  DrawRaceScene();
  // After the 3D scene and before the clocks, so the clocks read the moment the frame is released.
  WaitFrame();
  UpdateRaceClocks();
  if (RaceState.raceOutPhase < RACE_OUT_CLOSING_IN) UpdateRaceSounds();
  DrawMeterAndMap();
  DrawRaceHud();
  UpdateStartCountdown();
  ScreenFlip();
}

int GetRaceEndPhase() {
  return RaceState.finishPhase > RaceState.raceOutPhase ? RaceState.finishPhase : RaceState.raceOutPhase;
}
