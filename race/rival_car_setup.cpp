/*
 * Sets up the race's computer car once per race. LoadRivalCar picks a random car entry and colour,
 * takes its level from the race settings, loads and paints the catalogue car's models, copies its
 * axle, track, capsule and tyre sizes, and places it beside the player's start. Its lap record is
 * cleared and both directions face +z, while yaw and pitch are left as they were.
 */
#include "race/rival_car_setup.h"

#include "kit/kit.h"
#include "race/course_setup.h"
#include "records/course_index.h"
#include "records/race_settings.h"

RivalCarRecord RivalCar;

namespace {

// The last entry of RivalCarOrder is never drawn.
constexpr int RivalDrawMax = RivalCarOrderCount - 2;

// Beside the player's start: ahead of it on the rolling-start courses 0 and 3, level elsewhere.
const VECTOR RivalStarts[CourseCount] = {
    {-300.0f, -50.0f, -12800.0f},  {-17200.0f, 2955.0f, 2500.0f}, {-22200.0f, 291.0f, -2500.0f},
    {300.0f, -50.0f, -12800.0f},   {17200.0f, 2955.0f, 2500.0f},  {22200.0f, 291.0f, -2500.0f},
};

bool IsRollingStartCourse(int course) { return course == 0 || course == 3; }

}  // namespace

void LoadRivalCar() {
  RivalCar.entry = GetRand(RivalDrawMax);
  // The colour is drawn from 0 to CarColourCount - 1.
  RivalCar.colour = GetRand(CarColourCount - 1);
  RivalCar.level = RaceSettings.comLevel;

  const CarCatalogueEntry car = GetRivalCarEntry(RivalCarOrder[RivalCar.entry]);
  CarModels& models = RivalCar.models;
  LoadCarBody(car, &models);
  RivalCar.frontAxle = car.frontAxle;
  RivalCar.rearAxle = car.rearAxle;
  RivalCar.halfTrack = car.halfTrack;
  models.lightOff = LoadGraph(car.lightOffFile, FALSE);
  models.lightSlot = MV1GetMaterialDifMapTexture(models.body, 0);
  RivalCar.capsuleFront = car.capsuleFront;
  RivalCar.capsuleRear = car.capsuleRear;
  RivalCar.capsuleRadius = car.capsuleRadius;
  RivalCar.tyreScale = car.tyreScale;
  LoadCarPaints(car, RivalCar.colour, &models);

  // Its lights stay unlit for the whole race.
  PaintCarBody(car, models);
  MV1SetTextureGraphHandle(models.body, models.lightSlot, models.lightOff, FALSE);
  ScaleCarModels(models, RivalCar.tyreScale);

  const int course = CourseInfo.course;
  // On a course outside the known set, the position keeps its previous value.
  if (IsKnownCourse(course)) RivalCar.position = RivalStarts[course];
  RivalCar.lap.lapCount = 0;
  RivalCar.lap.zoneState = 0;
  RivalCar.lap.reverseDebt = 0;
  RivalCar.travelDirection = VGet(0.0f, 0.0f, 1.0f);
  RivalCar.heading = VGet(0.0f, 0.0f, 1.0f);
  RivalCar.accel = 0.05f;
  // On the rolling-start courses the car starts already moving at 40; on the others it starts from
  // rest.
  RivalCar.velocity = IsRollingStartCourse(course) ? 40.0f : 0.0f;
}
