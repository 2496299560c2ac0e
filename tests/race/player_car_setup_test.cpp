/*
 * Tests that starting a race with a RaceChoice copies the course, mode, transmission, car, colour,
 * tuning and music into the race records and takes the car's constants from CarCatalogue. They
 * also check that it loads the body, tyres, paints, lights and smoke, and sets which body frames
 * are shown. Each case builds a choice with ChoiceOfCar or by hand and runs it through the
 * RaceSetUpTest fixture's StartTestRace. It then reads the loaded files, textures, scales and
 * frame visibility back through the fixture's helpers.
 */
#include <string>
#include <utility>
#include <vector>

#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/player_car_setup.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "records/car_catalogue.h"
#include "tests/race/setup_support.h"

namespace {

using PlayerCarSetUp = RaceSetUpTest;

TEST_F(PlayerCarSetUp, CopiesTheChoicesAndTheCarsConstantsIntoTheRace) {
  RaceChoice choice = ChoiceOfCar(1, 3);
  choice.mode = GAME_MODE_TIME_ATTACK;
  choice.course = 4;
  choice.transmission = 1;
  choice.tuned = 1;
  choice.musicChoice = 4;
  StartTestRace(choice);

  EXPECT_EQ(CourseInfo.course, 4);
  EXPECT_EQ(RaceState.mode, GAME_MODE_TIME_ATTACK);
  EXPECT_EQ(DriveState.transmission, 1);
  EXPECT_EQ(CarSpec.carId, 1);
  EXPECT_EQ(CarSpec.colour, 3);
  EXPECT_EQ(CarSpec.tuned, 1);
  // A musicChoice of 4 gives musicTrack 3.
  EXPECT_EQ(RaceSounds.musicTrack, 3);

  const CarCatalogueEntry& car = CarCatalogue[1];
  // The handling type and all the numeric constants listed below must match CarCatalogue entry 1.
  // Only frontAxle is checked against a fixed value.
  EXPECT_EQ(CarSpec.handlingType, RACE_HANDLING_DYNAMIC);
  EXPECT_EQ(CarSpec.gearbox, car.gearbox);
  EXPECT_FLOAT_EQ(CarSpec.frontAxle, 68.0f);  // the computer car's car 1 has 64
  const std::pair<float, float> constants[] = {
      {CarSpec.topKmh, car.topKmh},
      {CarSpec.steerRate, car.steerRate},
      {CarSpec.steerDivThrottle, car.steerDivThrottle},
      {CarSpec.steerDivNoThrottle, car.steerDivNoThrottle},
      {CarSpec.driftHeadroom, car.driftHeadroom},
      {CarSpec.driftRate, car.driftRate},
      {CarSpec.counterSteerDiv, car.counterSteerDiv},
      {CarSpec.rearAxle, car.rearAxle},
      {CarSpec.halfTrack, car.halfTrack},
      {CarSpec.capsuleFront, car.capsuleFront},
      {CarSpec.capsuleRear, car.capsuleRear},
      {CarSpec.capsuleRadius, car.capsuleRadius},
      {CarSpec.tyreScale, car.tyreScale},
  };
  for (const auto& constant : constants) EXPECT_FLOAT_EQ(constant.first, constant.second);
}

// One car and colour, with the files its body, paints, tyres and lights must come from, and the
// scale each of the four tyres gets.
struct PaintedCar {
  int carId;
  int colour;
  const char* body;
  const char* paint;
  const char* secondPaint;  // "" on the one-tone cars: texture 2 is left alone
  const char* tyreLeft;
  const char* tyreRight;
  const char* lights;  // the lit image is this with "1"
  float tyreScale;
};

TEST_F(PlayerCarSetUp, LoadsTheBodyWithItsPaintLightsTyresAndSmoke) {
  const PaintedCar cases[] = {
      {15, 2, "Model\\S13.mqo", "Graph\\0White.png", "Graph\\0Silica.png", "Model\\tire_L.mqo",
       "Model\\tire_R.mqo", "Graph\\S13_light", 0.5f},
      // The player's car 15 keeps titan grey where the computer car's turns red.
      {15, 6, "Model\\S13.mqo", "Graph\\0TitanGray.png", "Graph\\0TitanGray.png", "Model\\tire_L.mqo",
       "Model\\tire_R.mqo", "Graph\\S13_light", 0.5f},
      {6, 0, "Model\\AE86.mqo", "Graph\\0White.png", "Graph\\0Black.png", "Model\\tire2_L.mqo",
       "Model\\tire2_R.mqo", "Graph\\86_light", 0.45f},
      {0, 5, "Model\\FD3S.mqo", "Graph\\0Green.png", "", "Model\\tire_L.mqo", "Model\\tire_R.mqo",
       "Graph\\FD3S_light", 0.5f},
      {9, 5, "Model\\ft86.mqo", "Graph\\0Greenparl.png", "", "Model\\tire_L.mqo", "Model\\tire_R.mqo",
       "Graph\\FT86_light", 0.55f},
  };
  for (const PaintedCar& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.carId) + " colour " + std::to_string(c.colour));
    StartTestKit();
    StartTestRace(ChoiceOfCar(c.carId, c.colour));
    const CarModels& models = PlayerCarModels;

    std::vector<std::string> modelLoads;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "MV1LoadModel") modelLoads.push_back(call.text);
    }
    // Only the first five model loads are compared: the body, then the right and left tyre twice.
    // The tyres array in turn holds left, right, left, right, all at the car's tyreScale, while
    // the body is scaled by 0.5.
    modelLoads.resize(5);
    EXPECT_EQ(modelLoads, (std::vector<std::string>{c.body, c.tyreRight, c.tyreLeft, c.tyreRight, c.tyreLeft}));
    const char* const tyreFiles[4] = {c.tyreLeft, c.tyreRight, c.tyreLeft, c.tyreRight};
    for (int tyre = 0; tyre < 4; ++tyre) {
      EXPECT_GT(models.tyres[tyre], 0);
      EXPECT_EQ(LoadedFile(models.tyres[tyre]), tyreFiles[tyre]);
      ExpectVector(ModelScale(models.tyres[tyre]), VGet(c.tyreScale, c.tyreScale, c.tyreScale));
    }
    EXPECT_GT(models.body, 0);
    EXPECT_EQ(LoadedFile(models.body), c.body);
    ExpectVector(ModelScale(models.body), VGet(0.5f, 0.5f, 0.5f));

    // Texture 1 of the body carries the paint and texture 2 the second paint. The lit lights image
    // is the base name plus "1.png", the unlit one the base name plus ".png".
    EXPECT_EQ(TextureFile(models.body, 1), c.paint);
    EXPECT_EQ(TextureFile(models.body, 2), c.secondPaint);
    EXPECT_EQ(LoadedFile(models.lightOn), std::string(c.lights) + "1.png");
    EXPECT_EQ(LoadedFile(models.lightOff), std::string(c.lights) + ".png");
    // The sample bodies show their lights through the texture of material 0, their first.
    EXPECT_EQ(models.lightSlot, 0);
    EXPECT_EQ(LoadedFile(models.smokeImage), "Graph\\smoke.png");
    for (int image : {models.paint, models.lightOn, models.lightOff, models.smokeImage}) EXPECT_GT(image, 0);
  }
}

TEST_F(PlayerCarSetUp, ShowsTheStandardOrTheTunedBodyAndLeavesTheCollisionBodyAlone) {
  // Each pair is a body frame and its visibility. The standard body shows frames 0 and 2 and hides
  // 1 and 3; the tuned body does the reverse.
  const std::vector<std::pair<int, int>> standard = {{0, 1}, {2, 1}, {1, 0}, {3, 0}};
  const std::vector<std::pair<int, int>> tuned = {{0, 0}, {2, 0}, {1, 1}, {3, 1}};
  for (int choice : {0, 1}) {
    StartTestKit();
    RaceChoice race;
    race.tuned = choice;
    StartTestRace(race);
    // Only race.tuned differs between the two runs, so it alone picks the frame set.
    EXPECT_EQ(FrameVisibility(PlayerCarModels.body), choice == 0 ? standard : tuned) << "tuned " << choice;
  }
}

}  // namespace
