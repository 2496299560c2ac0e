#include "frame/race_handover.h"

#include "frontend/preview_carousel.h"
#include "kit/kit.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_camera.h"
#include "race/race_sound.h"
#include "race/rival_car_setup.h"

namespace {

void DeleteCarModels(const CarModels& models) {
  MV1DeleteModel(models.body);
  for (int tyre : models.tyres) MV1DeleteModel(tyre);
}

}  // namespace

void ReleaseFrontEnd() {
  FreePreviewCars();
  InitGraph(FALSE);
  InitFontToHandle();
  InitSoundMem(FALSE);
}

// Later steps read the course, the mode and the music track that LoadPlayerCar stores, and
// LoadCourse prepares the collision data of the computer car's body.
void SetUpRace() {
  LoadPlayerCar();
  ResetPlayerDrive();
  LoadRivalCar();
  LoadCourse();
  ResetRaceCamera();
  LoadRaceSounds();
  LoadRaceHud();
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
