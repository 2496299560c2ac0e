#include "frame/program.h"

#include "frame/key_counts.h"
#include "frame/save_data.h"
#include "frontend/front_end_setup.h"
#include "frontend/menu_screens.h"
#include "frontend/preview_carousel.h"
#include "kit/kit.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_camera.h"
#include "race/race_frame.h"
#include "race/race_sound.h"
#include "race/rival_car_setup.h"

namespace {

void DeleteCarModels(const CarModels& models) {
  MV1DeleteModel(models.body);
  for (int tyre : models.tyres) MV1DeleteModel(tyre);
}

// Everything a pass loaded goes, so that each pass starts with no images, sounds or game models.
void ReleaseRace() {
  DeleteCarModels(PlayerCarModels);
  InitGraph(FALSE);
  DeleteCarModels(RivalCar.models);
  MV1DeleteModel(CourseInfo.courseModel);
  MV1DeleteModel(CourseInfo.skyModel);
  InitSoundMem(FALSE);
  InitFontToHandle();
  InitGraph(FALSE);
}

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
  FreePreviewCars();
  InitGraph(FALSE);
  InitFontToHandle();
  InitSoundMem(FALSE);

  LoadPlayerCar();
  ResetPlayerDrive();
  LoadRivalCar();
  LoadCourse();
  ResetRaceCamera();
  LoadRaceSounds();
  LoadRaceHud();
  SetDrawScreen(DX_SCREEN_BACK);

  while (ProcessMessage() == 0) {
    RunRaceFrame();
    if (GetRaceEndPhase() == 6) break;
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
    ReleaseRace();
    if (RaceSettings.mode == GAME_MODE_EXIT) break;
  }

  DxLib_End();
  return 0;
}
