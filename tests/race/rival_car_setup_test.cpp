#include <string>

#include "race/rival_car_setup.h"
#include "records/car_catalogue.h"
#include "tests/race/setup_support.h"

namespace {

using RivalCarSetUp = RaceSetUpTest;

// The player drives car 17, which is never the computer car, so every load of the computer
// car's files is its own.
constexpr int PlayerCar = 17;

struct RivalDraw {
  int entryRand;   // what GetRand gives for the entry
  int colourRand;  // and for the colour
  int entry;
  int carId;
  int colour;
  const char* paint;
  const char* secondPaint;  // "" on the one-tone cars
};

TEST_F(RivalCarSetUp, DrawsItsEntryAndColourAtRandomAndLoadsThatCar) {
  const RivalDraw cases[] = {
      // Car 15 in colour 6: red on both paints, where the player's is titan grey.
      {14, 6, 14, 15, 6, "Graph\\0VintageRed.png", "Graph\\0VintageRed.png"},
      {15, 9, 15, 16, 9, "Graph\\0Pink.png", ""},  // the last entry drawn
      // Draws of 0..15 and of 0..9: entry 16 (car 10) never comes.
      {16, 10, 0, 0, 0, "Graph\\0CompetitionYellowMica.png", ""},
      {10, 3, 10, 11, 3, "Graph\\0Silver.png", ""},
      {6, 1, 6, 6, 1, "Graph\\0VintageRed.png", "Graph\\0Black.png"},
  };
  for (const RivalDraw& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry) + " colour " + std::to_string(c.colour));
    StartTestKit();
    HeadlessSetRandScript({c.entryRand, c.colourRand});
    StartTestRace(ChoiceOfCar(PlayerCar, 0));
    EXPECT_EQ(RivalCar.entry, c.entry);
    EXPECT_EQ(RivalCar.colour, c.colour);

    const CarCatalogueEntry car = GetRivalCarEntry(c.carId);
    const CarModels& models = RivalCar.models;
    EXPECT_EQ(LoadedFile(models.body), car.modelFile);
    const TyrePairFiles& tyres = TyrePairModels[car.tyrePair];
    const char* const tyreFiles[4] = {tyres.left, tyres.right, tyres.left, tyres.right};
    for (int tyre = 0; tyre < 4; ++tyre) {
      EXPECT_EQ(LoadedFile(models.tyres[tyre]), tyreFiles[tyre]);
      ExpectVector(ModelScale(models.tyres[tyre]), VGet(car.tyreScale, car.tyreScale, car.tyreScale));
    }
    ExpectVector(ModelScale(models.body), VGet(0.5f, 0.5f, 0.5f));

    EXPECT_EQ(TextureFile(models.body, 1), c.paint);
    EXPECT_EQ(TextureFile(models.body, 2), c.secondPaint);
    // Unlit lights for the whole race; the lit image is never loaded.
    EXPECT_EQ(models.lightSlot, 0);
    EXPECT_EQ(TextureFile(models.body, models.lightSlot), car.lightOffFile);
    for (const kit::KitCall& call : HeadlessCalls()) {
      EXPECT_FALSE(call.op == "LoadGraph" && call.text == car.lightOnFile);
    }
    // Standard and tuned frames show as the model file has them.
    EXPECT_TRUE(FrameVisibility(models.body).empty());
  }
}

TEST_F(RivalCarSetUp, TakesItsOwnGeometryWhereItDiffersFromThePlayersCar) {
  const struct {
    int entry;
    float frontAxle, rearAxle;
  } cases[] = {{1, 64.0f, -58.0f}, {3, 54.0f, -80.0f}, {4, 48.0f, -79.4f}, {5, 50.0f, -75.0f}, {12, 52.0f, -77.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry));
    StartTestKit();
    HeadlessSetRandScript({c.entry, 0});
    StartTestRace(ChoiceOfCar(PlayerCar, 0));
    const CarCatalogueEntry& car = CarCatalogue[RivalCarOrder[c.entry]];
    EXPECT_FLOAT_EQ(RivalCar.frontAxle, c.frontAxle);
    EXPECT_FLOAT_EQ(RivalCar.rearAxle, c.rearAxle);
    EXPECT_FLOAT_EQ(RivalCar.halfTrack, car.halfTrack);
    EXPECT_FLOAT_EQ(RivalCar.capsuleFront, car.capsuleFront);
    EXPECT_FLOAT_EQ(RivalCar.capsuleRear, car.capsuleRear);
    EXPECT_FLOAT_EQ(RivalCar.capsuleRadius, car.capsuleRadius);
    EXPECT_FLOAT_EQ(RivalCar.tyreScale, car.tyreScale);
  }
}

TEST_F(RivalCarSetUp, LoadsInTimeAttackTooAtTheChosenLevelWithItsLapClearedAndItsPoseKept) {
  RivalCar.lap = LapState{3, 2, 1, 0};
  RivalCar.yaw = 1.25f;
  RivalCar.pitch = -0.1f;
  RivalCar.velocity = 99.0f;
  RivalCar.travelDirection = RivalCar.heading = VGet(1.0f, 0.0f, 0.0f);
  RaceChoice choice;
  choice.mode = GAME_MODE_TIME_ATTACK;
  choice.comLevel = 4;
  choice.course = 2;
  StartTestRace(choice);

  EXPECT_GT(RivalCar.models.body, 0);
  EXPECT_EQ(RivalCar.level, 4);
  EXPECT_EQ(RivalCar.lap.lapCount, 0);
  EXPECT_EQ(RivalCar.lap.zoneState, 0);
  EXPECT_EQ(RivalCar.lap.reverseDebt, 0);
  ExpectVector(RivalCar.travelDirection, VGet(0.0f, 0.0f, 1.0f));
  ExpectVector(RivalCar.heading, VGet(0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(RivalCar.accel, 0.05f);
  EXPECT_FLOAT_EQ(RivalCar.velocity, 0.0f);
  // The body turns from the last race's angles toward its new heading as it drives.
  EXPECT_FLOAT_EQ(RivalCar.yaw, 1.25f);
  EXPECT_FLOAT_EQ(RivalCar.pitch, -0.1f);
}

}  // namespace
