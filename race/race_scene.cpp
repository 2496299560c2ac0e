#include "race/race_scene.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/player_car_setup.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/race_settings.h"

RaceSceneRecord RaceScene;

namespace {

// Wheels by index: front-left, front-right, rear-left, rear-right.
constexpr int TyreDrawOrder[4] = {1, 2, 3, 0};
constexpr int SmokeWheelOrder[4] = {2, 3, 0, 1};
constexpr int SmokePasses = 15;

void DrawCar(const CarModels& models) {
  MV1DrawModel(models.body);
  for (int tyre : TyreDrawOrder) MV1DrawModel(models.tyres[tyre]);
}

// 15 passes of a puff behind each wheel, all at the same distance behind the wheels.
void DrawSmokeCloud(int offset, int sizeLimit) {
  const VECTOR behind = VScale(CarPose.travelDirection, static_cast<float>(offset));
  for (int pass = 0; pass < SmokePasses; ++pass) {
    for (int wheel : SmokeWheelOrder) {
      const int jx = GetRand(5);
      const int jy = GetRand(10);
      const int jz = GetRand(5);
      const VECTOR jitter = VGet(static_cast<float>(jx), static_cast<float>(-jy), static_cast<float>(jz));
      const VECTOR position = VSub(VAdd(CarPose.wheelPositions[wheel], jitter), behind);
      const float size = static_cast<float>(GetRand(sizeLimit));
      DrawBillboard3D(position, 0.5f, 0.5f, size, 0.0f, PlayerCarModels.smokeImage, TRUE, FALSE);
    }
  }
}

// Each cloud stands one step further behind the wheels than the last, then starts again at them.
void DrawTyreSmoke() {
  SetDrawMode(DX_DRAWMODE_NEAREST);
  if (DriveState.driftLeft == 1 || DriveState.driftRight == 1) {
    DrawSmokeCloud(RaceScene.driftSmokeOffset, 60);
    RaceScene.driftSmokeOffset += 20;
    if (RaceScene.driftSmokeOffset > 120) RaceScene.driftSmokeOffset = 0;
  } else {
    RaceScene.driftSmokeOffset = 0;
  }
  const bool atLimit = DriveState.steerLimit <= DriveState.steerLeft || DriveState.steerLimit <= DriveState.steerRight;
  if (!atLimit) RaceScene.slideSmokeOffset = 0;
  if (atLimit && DriveState.kmh > 80) {
    DrawSmokeCloud(RaceScene.slideSmokeOffset, 56);
    RaceScene.slideSmokeOffset += 40;
    if (RaceScene.slideSmokeOffset > 240) RaceScene.slideSmokeOffset = 0;
  }
  SetDrawMode(DX_DRAWMODE_BILINEAR);
}

}  // namespace

void DrawRaceScene() {
  // The sky travels with the car, so the car never comes closer to it.
  RaceScene.skyPosition = CarPose.position;
  MV1SetPosition(CourseInfo.skyModel, RaceScene.skyPosition);
  MV1DrawModel(CourseInfo.skyModel);
  MV1DrawModel(CourseInfo.courseModel);
  DrawTyreSmoke();
  DrawCar(PlayerCarModels);
  if (RaceState.mode == GAME_MODE_VS_BATTLE) DrawCar(RivalCar.models);
}
