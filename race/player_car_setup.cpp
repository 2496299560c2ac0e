/*
 * Copies the race settings into the shared records, picks the music track and start position by
 * course, and builds the player car from its catalogue entry: body and tyre models, light
 * textures, paints, tuned variant, scale and handling constants. The shared helpers must run in
 * order: the body before the paint and light slot lookups, the paints before PaintCarBody, and the
 * constants before scaling.
 */
#include "race/player_car_setup.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "records/car_lists.h"
#include "records/course_index.h"
#include "records/race_settings.h"

CarSpecRecord CarSpec;
CarModels PlayerCarModels;

namespace {

constexpr int TexturePaint = 1;
constexpr int TextureSecondPaint = 2;
constexpr float BodyScale = 0.5f;

// Each reverse course has a default track of its own.
const int DefaultMusicTracks[CourseCount] = {0, 2, 4, 1, 3, 5};

// Course 3 starts where course 0 does, while courses 4 and 5 mirror the x of courses 1 and 2.
const VECTOR PlayerStarts[CourseCount] = {
    {0.0f, -50.0f, -13300.0f},   {-17000.0f, 2955.0f, 2500.0f}, {-22000.0f, 291.0f, -2500.0f},
    {0.0f, -50.0f, -13300.0f},   {17000.0f, 2955.0f, 2500.0f},  {22000.0f, 291.0f, -2500.0f},
};

// Only colour 0's second paint is checked, and the answer is used for every colour.
bool IsTwoToneCar(const CarCatalogueEntry& car) { return car.secondPaints[0] != nullptr; }

// Tuned 0 shows frames 0 and 2 and hides 1 and 3; tuned 1 does the reverse. Any other value leaves
// the model's visibility as loaded.
void ShowBodyVariant(int body, int tuned) {
  if (tuned != 0 && tuned != 1) return;
  MV1SetFrameVisible(body, 0, 1 - tuned);
  MV1SetFrameVisible(body, 2, 1 - tuned);
  MV1SetFrameVisible(body, 1, tuned);
  MV1SetFrameVisible(body, 3, tuned);
}

void CopyCarConstants(const CarCatalogueEntry& car) {
  CarSpec.capsuleFront = car.capsuleFront;
  CarSpec.capsuleRear = car.capsuleRear;
  CarSpec.capsuleRadius = car.capsuleRadius;
  CarSpec.handlingType = car.handlingType;
  CarSpec.gearbox = car.gearbox;
  CarSpec.tyreScale = car.tyreScale;
  CarSpec.topKmh = car.topKmh;
  CarSpec.steerDivThrottle = car.steerDivThrottle;
  CarSpec.steerDivNoThrottle = car.steerDivNoThrottle;
  CarSpec.driftHeadroom = car.driftHeadroom;
  CarSpec.steerRate = car.steerRate;
  CarSpec.driftRate = car.driftRate;
  CarSpec.counterSteerDiv = car.counterSteerDiv;
}

}  // namespace

// Each tyre is loaded as its own model, so all four get separate handles that can be placed
// independently even where the file repeats.
void LoadCarBody(const CarCatalogueEntry& car, CarModels* models) {
  const TyrePairFiles& tyres = TyrePairModels[car.tyrePair];
  models->body = MV1LoadModel(car.modelFile);
  models->tyres[1] = MV1LoadModel(tyres.right);
  models->tyres[2] = MV1LoadModel(tyres.left);
  models->tyres[3] = MV1LoadModel(tyres.right);
  models->tyres[0] = MV1LoadModel(tyres.left);
}

void LoadCarPaints(const CarCatalogueEntry& car, int colour, CarModels* models) {
  models->paint = -1;
  models->secondPaint = -1;
  // An out-of-range colour leaves both paints at -1.
  if (colour < 0 || colour >= CarColourCount) return;
  models->paint = LoadGraph(car.paints[colour], FALSE);
  if (IsTwoToneCar(car)) models->secondPaint = LoadGraph(car.secondPaints[colour], FALSE);
}

void PaintCarBody(const CarCatalogueEntry& car, const CarModels& models) {
  MV1SetTextureGraphHandle(models.body, TexturePaint, models.paint, FALSE);
  if (IsTwoToneCar(car)) MV1SetTextureGraphHandle(models.body, TextureSecondPaint, models.secondPaint, FALSE);
}

void ScaleCarModels(const CarModels& models, float tyreScale) {
  MV1SetScale(models.body, VGet(BodyScale, BodyScale, BodyScale));
  for (int tyre : models.tyres) MV1SetScale(tyre, VGet(tyreScale, tyreScale, tyreScale));
}

void LoadPlayerCar() {
  CourseInfo.course = RaceSettings.course;
  const int carId = GetSelectedCarId();
  CarSpec.colour = RaceSettings.colour;
  DriveState.transmission = RaceSettings.transmission;
  CarSpec.tuned = RaceSettings.tuned;
  RaceState.mode = RaceSettings.mode;
  CarSpec.carId = carId;

  const int course = CourseInfo.course;
  const bool knownCourse = IsKnownCourse(course);
  // A choice of n picks track n - 1. With choice 0 and an unknown course, the previous track
  // stays.
  if (RaceSettings.musicChoice != 0) {
    RaceSounds.musicTrack = RaceSettings.musicChoice - 1;
  } else if (knownCourse) {
    RaceSounds.musicTrack = DefaultMusicTracks[course];
  }
  if (knownCourse) CarPose.position = PlayerStarts[course];

  // An unknown car id loads no models and leaves the constants as they were, but the smoke image
  // and direction below are still set.
  if (carId >= 0 && carId < CarCount) {
    const CarCatalogueEntry& car = CarCatalogue[carId];
    LoadCarBody(car, &PlayerCarModels);
    CarSpec.frontAxle = car.frontAxle;
    CarSpec.rearAxle = car.rearAxle;
    CarSpec.halfTrack = car.halfTrack;
    PlayerCarModels.lightOn = LoadGraph(car.lightOnFile, FALSE);
    PlayerCarModels.lightOff = LoadGraph(car.lightOffFile, FALSE);
    // The texture slot the race-out sequence later switches between lightOn and lightOff. It needs
    // the body loaded first.
    PlayerCarModels.lightSlot = MV1GetMaterialDifMapTexture(PlayerCarModels.body, 0);
    CopyCarConstants(car);
    LoadCarPaints(car, CarSpec.colour, &PlayerCarModels);
    PaintCarBody(car, PlayerCarModels);
    ShowBodyVariant(PlayerCarModels.body, CarSpec.tuned);
    // This relies on CopyCarConstants having already set tyreScale.
    ScaleCarModels(PlayerCarModels, CarSpec.tyreScale);
  }

  PlayerCarModels.smokeImage = LoadGraph(SmokeImageFile, FALSE);
  // The car starts facing +z; both cameras build their views from this direction.
  CarPose.travelDirection = VGet(0.0f, 0.0f, 1.0f);
}
