/*
 * Checks the car catalogue's data against two tables kept here: PreviewCars, the preview
 * carousel's own per-car table, and HudNames, the head-up display's names by car id. Further tests
 * hold the catalogue to the front-end handling lists, the rival car order, rules every car keeps,
 * and exact file spellings. They also pin the few places where GetRivalCarEntry differs from the
 * catalogue. No kit is started; every test reads constant tables.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <cstring>
#include <string>

#include "records/car_catalogue.h"
#include "records/car_lists.h"
#include "records/race_settings.h"

namespace {

// The preview carousel's own table of every car, which repeats much of the catalogue.
struct PreviewCar {
  // type and slot index HandlingTypeCars; carId indexes CarCatalogue.
  int type, slot, carId;
  const char* body;
  const char* tyreLeft;
  const char* tyreRight;
  const char* light;
  const char* paint;
  // nullptr for a car with a single paint.
  const char* secondPaint;
  float frontAxle, rearAxle, halfTrack, tyreScale;
};

// Eighteen rows carrying car ids 0 to 17 once each; the first test requires every catalogue id to
// be met exactly once.
const PreviewCar PreviewCars[] = {
    {0, 0, 2, "Model\\80.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\80_light.png", "Graph\\0White.png", nullptr,
     62.0f, -64.0f, 36.0f, 0.5f},
    {0, 1, 11, "Model\\R32.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\R32_light.png", "Graph\\0Black.png", nullptr,
     52.8f, -77.8f, 36.0f, 0.5f},
    {0, 2, 3, "Model\\R34.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\R34_light.png", "Graph\\0BaySideBlue.png", nullptr,
     54.0f, -79.0f, 36.0f, 0.5f},
    {0, 3, 16, "Model\\Z33.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\Z33_light.png", "Graph\\0VintageRed.png", nullptr,
     59.0f, -73.0f, 37.0f, 0.55f},
    {0, 4, 17, "Model\\Acty.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\acty_light.png", "Graph\\0White.png", nullptr,
     50.0f, -64.0f, 27.0f, 0.4f},
    {1, 0, 0, "Model\\FD3S.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\FD3S_light.png", "Graph\\0CompetitionYellowMica.png", nullptr,
     61.8f, -60.0f, 35.0f, 0.5f},
    {1, 1, 12, "Model\\S15.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\S15_light.png", "Graph\\0White.png", nullptr,
     58.0f, -66.6f, 35.0f, 0.5f},
    {1, 2, 8, "Model\\FC3S.mqo", "Model\\tire2_L.mqo", "Model\\tire2_R.mqo", "Graph\\FC3S_light.png", "Graph\\0White.png", nullptr,
     59.8f, -58.8f, 36.0f, 0.5f},
    {1, 3, 15, "Model\\S13.mqo", "Model\\tire2_L.mqo", "Model\\tire2_R.mqo", "Graph\\S13_light.png", "Graph\\0RimeGreen.png", "Graph\\0TitanGray.png",
     55.0f, -69.0f, 34.0f, 0.5f},
    {1, 4, 5, "Model\\GDBC.mqo", "Model\\tire2_L.mqo", "Model\\tire2_R.mqo", "Graph\\GDBC_light.png", "Graph\\0WRBlueMica.png", nullptr,
     50.0f, -74.0f, 34.0f, 0.5f},
    {1, 5, 4, "Model\\CT9A.mqo", "Model\\tire2_L.mqo", "Model\\tire2_R.mqo", "Graph\\CT9A_light.png", "Graph\\0DandelionYellow.png", nullptr,
     48.0f, -77.4f, 35.0f, 0.5f},
    {1, 6, 13, "Model\\CZ9A.mqo", "Model\\tire2_L.mqo", "Model\\tire2_R.mqo", "Graph\\CZ9A_light.png", "Graph\\0VintageRed.png", nullptr,
     52.0f, -77.6f, 36.0f, 0.5f},
    {2, 0, 6, "Model\\AE86.mqo", "Model\\Tire2_L.mqo", "Model\\Tire2_R.mqo", "Graph\\86_light.png", "Graph\\0White.png", "Graph\\0Black.png",
     53.8f, -64.8f, 35.0f, 0.45f},
    {2, 1, 14, "Model\\AP1.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\AP1_light.png", "Graph\\0Silver.png", nullptr,
     60.0f, -57.0f, 34.0f, 0.5f},
    {2, 2, 1, "Model\\NA1.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\NA1_light.png", "Graph\\0VintageRed.png", nullptr,
     68.0f, -58.0f, 37.0f, 0.5f},
    {2, 3, 7, "Model\\EA11R.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\EA11R_light.png", "Graph\\0VintageRed.png", "Graph\\0Black.png",
     49.8f, -52.8f, 26.0f, 0.45f},
    {2, 4, 9, "Model\\ft86.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\ft86_light.png", "Graph\\0White.png", nullptr,
     55.8f, -74.8f, 34.0f, 0.55f},
    {2, 5, 10, "Model\\HSV.mqo", "Model\\Tire_L.mqo", "Model\\Tire_R.mqo", "Graph\\HSV_light.png", "Graph\\0Black.png", nullptr,
     67.8f, -68.8f, 40.0f, 0.55f},
};

// The head-up display's names by car id.
const struct {
  int carId;
  const char* name;
} HudNames[] = {
    {0, "SPIRIT TypeR"},
    {1, "VELTRANE-X"},
    {2, "Supremacy"},
    {3, "GT 340R"},
    {4, "Evolution Ver7"},
    {5, "CREST TypeC"},
    {6, "SPRINT-86"},
    {7, "Moca"},
    {8, "SPIRIT TypeS"},
    {9, "FUTURE-86 G Beta"},
    {10, "NIGHTMARE"},
    {11, "GT 320R"},
    {12, "Ilia spec-R"},
    {13, "Evolution Ver10"},
    {14, "S2"},
    {15, "Ilia spec-K"},
    {16, "Extreme A"},
    {17, "Actor"},
};

// Case-insensitive comparison; a null on either side never counts as equal.
bool SameIgnoringCase(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

TEST(CarCatalogue, AgreesWithThePreviewTableCarByCar) {
  int checked[CarCount] = {};
  for (const PreviewCar& p : PreviewCars) {
    SCOPED_TRACE("car " + std::to_string(p.carId));
    // The row's type and slot must hold its own car id before its fields are compared.
    ASSERT_EQ(HandlingTypeCars[p.type][p.slot], p.carId);
    const CarCatalogueEntry& car = CarCatalogue[p.carId];
    ++checked[p.carId];
    EXPECT_STREQ(car.modelFile, p.body);
    // The S13 stands on the tire2 pair in the preview only.
    const int previewPair = SameIgnoringCase(p.tyreLeft, "Model\\tire2_L.mqo") ? TYRE_PAIR_TIRE2 : TYRE_PAIR_TIRE;
    EXPECT_EQ(car.tyrePair, p.carId == 15 ? TYRE_PAIR_TIRE : previewPair);
    EXPECT_TRUE(SameIgnoringCase(TyrePairModels[previewPair].left, p.tyreLeft));
    EXPECT_TRUE(SameIgnoringCase(TyrePairModels[previewPair].right, p.tyreRight));
    // The same unlit light file; only the ft86's is named in another letter case.
    EXPECT_TRUE(SameIgnoringCase(car.lightOffFile, p.light)) << car.lightOffFile;
    // The exact spelling may differ for car 9 only, and must differ there.
    EXPECT_EQ(std::strcmp(car.lightOffFile, p.light) != 0, p.carId == 9) << car.lightOffFile;
    EXPECT_STREQ(car.paints[0], p.paint);
    if (p.secondPaint) {
      EXPECT_STREQ(car.secondPaints[0], p.secondPaint);
    } else {
      EXPECT_EQ(car.secondPaints[0], nullptr);
    }
    EXPECT_EQ(car.frontAxle, p.frontAxle);
    EXPECT_EQ(car.rearAxle, p.rearAxle);
    EXPECT_EQ(car.halfTrack, p.halfTrack);
    EXPECT_EQ(car.tyreScale, p.tyreScale);
  }
  // Every id must be met exactly once, so the preview table covers all CarCount cars with no
  // repeat.
  for (int id = 0; id < CarCount; ++id) EXPECT_EQ(checked[id], 1) << "car " << id;
}

TEST(CarCatalogue, DisplayNamesAgreeWithTheHeadUpDisplayAndFitSixteenAsciiCharacters) {
  for (const auto& hud : HudNames) {
    // The catalogue's display name must match the head-up display's exactly.
    const char* name = CarCatalogue[hud.carId].displayName;
    EXPECT_STREQ(name, hud.name) << "car " << hud.carId;
    // At most 16 characters, each printable ASCII from space to tilde.
    EXPECT_LE(std::strlen(name), 16u);
    for (const char* c = name; *c; ++c) EXPECT_TRUE(*c > 0x1f && *c < 0x7f) << name;
  }
  // Car 9's name uses all 16.
  EXPECT_STREQ(CarCatalogue[9].displayName, "FUTURE-86 G Beta");
  EXPECT_EQ(std::strlen(CarCatalogue[9].displayName), 16u);
}

TEST(CarCatalogue, EveryHandlingClassAgreesWithTheFrontEndListThatHoldsTheCar) {
  // Front-end type 0 is mild, 1 balance and 2 dynamic.
  const int classOfType[HandlingTypeCount] = {RACE_HANDLING_MILD, RACE_HANDLING_BALANCE, RACE_HANDLING_DYNAMIC};
  int listed = 0;
  for (int type = 0; type < HandlingTypeCount; ++type) {
    for (int slot = 0; slot < GetHandlingTypeCarCount(type); ++slot) {
      EXPECT_EQ(CarCatalogue[HandlingTypeCars[type][slot]].handlingType, classOfType[type])
          << "type " << type << " slot " << slot;
      ++listed;
    }
  }
  // Together the lists must hold as many entries as there are cars.
  EXPECT_EQ(listed, CarCount);
}

TEST(CarCatalogue, RivalCarOrderHoldsEveryCarButSeventeenOnceWithCarTenLast) {
  int seen[CarCount] = {};
  for (int entry = 0; entry < RivalCarOrderCount; ++entry) {
    // Each id must be in range before it indexes seen.
    const int carId = RivalCarOrder[entry];
    ASSERT_GE(carId, 0);
    ASSERT_LT(carId, CarCount);
    ++seen[carId];
  }
  // Each car id appears once, except 17, which never does.
  for (int id = 0; id < CarCount; ++id) EXPECT_EQ(seen[id], id == 17 ? 0 : 1) << "car " << id;
  EXPECT_EQ(RivalCarOrder[RivalCarOrderCount - 1], 10);
  // The first ten entries are car ids 0 to 9 in order.
  for (int entry = 0; entry < 10; ++entry) EXPECT_EQ(RivalCarOrder[entry], entry);
}

TEST(CarCatalogue, RulesThatHoldForEveryCar) {
  for (int id = 0; id < CarCount; ++id) {
    SCOPED_TRACE("car " + std::to_string(id));
    const CarCatalogueEntry& car = CarCatalogue[id];
    // The no-throttle divisor is always 20 below the throttle one, as with balance's 160 and 140
    // in the steering tests.
    EXPECT_EQ(car.steerDivNoThrottle, car.steerDivThrottle - 20.0f);
    EXPECT_EQ(car.steerRate, 0.03f);
    EXPECT_GT(car.frontAxle, 0.0f);
    EXPECT_LT(car.rearAxle, 0.0f);
    EXPECT_GT(car.capsuleFront, 0.0f);
    EXPECT_LT(car.capsuleRear, 0.0f);
    EXPECT_TRUE(car.gearbox == GEARBOX_FIVE || car.gearbox == GEARBOX_SIX);
    EXPECT_EQ(std::strncmp(car.modelFile, "Model\\", 6), 0);
    // Cars 6, 7 and 15 carry a second paint on every colour; all others carry none.
    const bool twoTone = id == 6 || id == 7 || id == 15;
    for (int colour = 0; colour < CarColourCount; ++colour) {
      const std::string paint = car.paints[colour];
      // Paint files start with "Graph\\0" and end in ".png".
      EXPECT_EQ(paint.rfind("Graph\\0", 0), 0u) << paint;
      EXPECT_EQ(paint.substr(paint.size() - 4), ".png") << paint;
      EXPECT_EQ(car.secondPaints[colour] != nullptr, twoTone) << "colour " << colour;
    }
  }
}

TEST(CarCatalogue, FileNamesKeepTheirSpellingAndLetterCase) {
  // Exact strings, odd spellings and letter case included, so a change to any of them shows up
  // here.
  EXPECT_STREQ(CarCatalogue[9].modelFile, "Model\\ft86.mqo");
  EXPECT_STREQ(CarCatalogue[9].lightOnFile, "Graph\\FT86_light1.png");
  EXPECT_STREQ(CarCatalogue[9].paints[5], "Graph\\0Greenparl.png");
  EXPECT_STREQ(CarCatalogue[1].paints[3], "Graph\\0GreenParl.png");
  EXPECT_STREQ(CarCatalogue[17].lightOnFile, "Graph\\acty_light1.png");
  EXPECT_STREQ(CarCatalogue[6].lightOffFile, "Graph\\86_light.png");
  EXPECT_STREQ(CarCatalogue[0].paints[7], "Graph\\0Mazenda.png");
  EXPECT_STREQ(CarCatalogue[0].paints[8], "Graph\\0Orenge.png");
  EXPECT_STREQ(CarCatalogue[2].paints[9], "Graph\\0DarkPearpleMica.png");
  EXPECT_STREQ(TyrePairModels[TYRE_PAIR_TIRE].left, "Model\\tire_L.mqo");
  EXPECT_STREQ(TyrePairModels[TYRE_PAIR_TIRE2].right, "Model\\tire2_R.mqo");
  // A second paint equal to the first is still an entry of its own.
  EXPECT_STREQ(CarCatalogue[6].paints[3], CarCatalogue[6].secondPaints[3]);
}

TEST(CarCatalogue, TheComputerCarTakesItsOwnValuesOnlyWhereTheyDiffer) {
  for (int id = 0; id < CarCount; ++id) {
    SCOPED_TRACE("car " + std::to_string(id));
    const CarCatalogueEntry& car = CarCatalogue[id];
    // The rival's front axle is 64 for car 1, where the catalogue has 68. Its rear axles are −80,
    // −79.4 and −75 for cars 3, 4 and 5. Car 15's colour 6 is VintageRed on both paints, where the
    // catalogue has TitanGray. Everything else compared must match.
    const CarCatalogueEntry rival = GetRivalCarEntry(id);
    const float frontAxle = id == 1 ? 64.0f : car.frontAxle;
    const float rearAxle = id == 3 ? -80.0f : id == 4 ? -79.4f : id == 5 ? -75.0f : car.rearAxle;
    EXPECT_EQ(rival.frontAxle, frontAxle);
    EXPECT_EQ(rival.rearAxle, rearAxle);
    EXPECT_EQ(rival.halfTrack, car.halfTrack);
    EXPECT_EQ(rival.capsuleRadius, car.capsuleRadius);
    EXPECT_EQ(rival.tyreScale, car.tyreScale);
    EXPECT_EQ(rival.tyrePair, car.tyrePair);
    EXPECT_STREQ(rival.modelFile, car.modelFile);
    EXPECT_STREQ(rival.lightOffFile, car.lightOffFile);
    for (int colour = 0; colour < CarColourCount; ++colour) {
      // The one colour the rival changes is checked after the loop.
      if (id == 15 && colour == 6) continue;
      EXPECT_STREQ(rival.paints[colour], car.paints[colour]);
      // Second paints must be present for the same colours on both entries.
      EXPECT_EQ(rival.secondPaints[colour] == nullptr, car.secondPaints[colour] == nullptr);
      if (car.secondPaints[colour]) {
        EXPECT_STREQ(rival.secondPaints[colour], car.secondPaints[colour]);
      }
    }
  }
  EXPECT_EQ(CarCatalogue[1].frontAxle, 68.0f);
  EXPECT_STREQ(GetRivalCarEntry(15).paints[6], "Graph\\0VintageRed.png");
  EXPECT_STREQ(GetRivalCarEntry(15).secondPaints[6], "Graph\\0VintageRed.png");
  EXPECT_STREQ(CarCatalogue[15].paints[6], "Graph\\0TitanGray.png");
  EXPECT_STREQ(CarCatalogue[15].secondPaints[6], "Graph\\0TitanGray.png");
  // Ids outside 0 to CarCount − 1 give an entry with no model file.
  EXPECT_EQ(GetRivalCarEntry(-1).modelFile, nullptr);
  EXPECT_EQ(GetRivalCarEntry(CarCount).modelFile, nullptr);
}

}  // namespace
