/*
 * Runs the game on the kit: start it, then in each pass load the save, run menu frames until the
 * start flag is set, run race frames until the race reaches its ended phase, and free what the
 * pass loaded. The loop ends on Escape, the exit mode or a failing ProcessMessage, and the kit is
 * shut down once after it.
 */
#include "frame/program.h"

#include "frame/race_handover.h"
#include "frontend/front_end_setup.h"
#include "frontend/front_end_state.h"
#include "frontend/menu_screens.h"
#include "kit/kit.h"
#include "race/race_frame.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"

namespace {

void RunMenus() {
  while (ProcessMessage() == 0) {
    ClearDrawScreen();
    UpdateKeyCounts();
    RunFrontEndFrame();
    ScreenFlip();
    if (FrontEndState.startFlag == 1) break;
  }
}

void RunRace() {
  ReleaseFrontEnd();
  SetUpRace();
  SetDrawScreen(DX_SCREEN_BACK);

  while (ProcessMessage() == 0) {
    RunRaceFrame();
    if (GetRaceEndPhase() == RaceEndedPhase) break;
  }
}

}  // namespace

int WinMain() {
#ifdef VELTRANE_WINDOWED
  ChangeWindowMode(TRUE);
#endif
  SetMainWindowText("VELTRANE");
  SetWindowIconID(108);
  SetOutApplicationLogValidFlag(FALSE);
  if (DxLib_Init() < 0) return -1;
  SetDrawScreen(DX_SCREEN_BACK);

  while (ProcessMessage() == 0) {
    if (CheckHitKey(KEY_INPUT_ESCAPE)) break;
    LoadSaveData();
    InitFrontEnd();
    RunMenus();
    if (RaceSettings.mode != GAME_MODE_EXIT) RunRace();
    // Runs even when no race was set up, so every pass ends with no images, sounds or models
    // loaded.
    ReleaseRace();
    if (RaceSettings.mode == GAME_MODE_EXIT) break;
  }

  DxLib_End();
  return 0;
}
