/*
 * Checks the CarCatalogue table against three tables kept inside this test: the preview carousel's
 * per-car layout, the head-up display's names, and a per-car row of driving constants, lights and
 * paints. Most tests walk the catalogue by car id, or by handling type and slot through
 * HandlingTypeCars. They compare each field exactly, and the few allowed differences are written
 * out as ternaries on the car id. Other tests cover rules every entry must keep, the rival car
 * order, the exact letter case of file names, and where GetRivalCarEntry departs from the
 * catalogue.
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
  // type picks a row of HandlingTypeCars and slot an index within it.
  // AgreesWithThePreviewTableCarByCar asserts that this pair leads to carId before comparing
  // anything else.
  int type, slot, carId;
  const char* body;
  const char* tyreLeft;
  const char* tyreRight;
  const char* light;
  const char* paint;
  // nullptr for a one-tone car. Otherwise it must equal the catalogue's secondPaints[0].
  const char* secondPaint;
  // Compared with exact float equality, so the catalogue must hold these same literals.
  float frontAxle, rearAxle, halfTrack, tyreScale;
};

// Eighteen rows ordered by type, then slot. The closing loop of the car-by-car test requires every
// id below CarCount to appear in exactly one row.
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
  // Used directly as an index into CarCatalogue without a bounds check, so it must be below
  // CarCount.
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

// Yields false when either pointer is null instead of passing null to strcasecmp, so a null file
// never matches anything, not even another null.
bool SameIgnoringCase(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

// The ASSERT on the type and slot stops the test at the first wrong mapping, so a row is never
// compared against an unrelated car.
TEST(CarCatalogue, AgreesWithThePreviewTableCarByCar) {
  // One counter per car id, incremented once per preview row naming it.
  int checked[CarCount] = {};
  for (const PreviewCar& p : PreviewCars) {
    // Adds the car id to every failure message raised during this iteration.
    SCOPED_TRACE("car " + std::to_string(p.carId));
    ASSERT_EQ(HandlingTypeCars[p.type][p.slot], p.carId);
    const CarCatalogueEntry& car = CarCatalogue[p.carId];
    ++checked[p.carId];
    EXPECT_STREQ(car.modelFile, p.body);
    // The S13 stands on the tire2 pair in the preview only.
    const int previewPair = SameIgnoringCase(p.tyreLeft, "Model\\tire2_L.mqo") ? TYRE_PAIR_TIRE2 : TYRE_PAIR_TIRE;
    // Every car except id 15 must carry the pair derived from its preview left tyre. Id 15 must
    // carry TYRE_PAIR_TIRE even though its preview row names tire2.
    EXPECT_EQ(car.tyrePair, p.carId == 15 ? TYRE_PAIR_TIRE : previewPair);
    // Compared without regard to case because the preview spells the same files as "Tire_L",
    // "tire2_L" and "Tire2_L". The exact catalogue spelling is pinned in
    // FileNamesKeepTheirSpellingAndLetterCase.
    EXPECT_TRUE(SameIgnoringCase(TyrePairModels[previewPair].left, p.tyreLeft));
    EXPECT_TRUE(SameIgnoringCase(TyrePairModels[previewPair].right, p.tyreRight));
    // The same unlit light file; only the ft86's is named in another letter case.
    EXPECT_TRUE(SameIgnoringCase(car.lightOffFile, p.light)) << car.lightOffFile;
    // The exact comparison must differ for car 9 and match for every other car, so a new case
    // difference anywhere else also fails.
    EXPECT_EQ(std::strcmp(car.lightOffFile, p.light) != 0, p.carId == 9) << car.lightOffFile;
    // Only colour 0 appears in the preview. All ten colours are checked in
    // EachCarsDrivingConstantsLightsAndPaints.
    EXPECT_STREQ(car.paints[0], p.paint);
    if (p.secondPaint) {
      EXPECT_STREQ(car.secondPaints[0], p.secondPaint);
    } else {
      EXPECT_EQ(car.secondPaints[0], nullptr);
    }
    // For example, car 2 must store exactly 62.0f and -64.0f as its axles.
    EXPECT_EQ(car.frontAxle, p.frontAxle);
    EXPECT_EQ(car.rearAxle, p.rearAxle);
    EXPECT_EQ(car.halfTrack, p.halfTrack);
    EXPECT_EQ(car.tyreScale, p.tyreScale);
  }
  // A car missing from the preview leaves 0 here, and a repeated row leaves 2.
  for (int id = 0; id < CarCount; ++id) EXPECT_EQ(checked[id], 1) << "car " << id;
}

TEST(CarCatalogue, DisplayNamesAgreeWithTheHeadUpDisplayAndFitSixteenAsciiCharacters) {
  for (const auto& hud : HudNames) {
    const char* name = CarCatalogue[hud.carId].displayName;
    EXPECT_STREQ(name, hud.name) << "car " << hud.carId;
    EXPECT_LE(std::strlen(name), 16u);
    // Allows only printable ASCII from space (0x20) to tilde (0x7e). Where char is signed, a UTF-8
    // byte of 0x80 or above reads as negative and fails the first bound.
    for (const char* c = name; *c; ++c) EXPECT_TRUE(*c > 0x1f && *c < 0x7f) << name;
  }
  // "FUTURE-86 G Beta" is exactly 16 characters, so this pins the longest name right at the limit.
  EXPECT_STREQ(CarCatalogue[9].displayName, "FUTURE-86 G Beta");
  EXPECT_EQ(std::strlen(CarCatalogue[9].displayName), 16u);
}

TEST(CarCatalogue, EveryHandlingClassAgreesWithTheFrontEndListThatHoldsTheCar) {
  // Maps list index 0, 1, 2 to its RACE_HANDLING_ constant. A car's handlingType must be the class
  // of the list that holds it.
  const int classOfType[HandlingTypeCount] = {RACE_HANDLING_MILD, RACE_HANDLING_BALANCE, RACE_HANDLING_DYNAMIC};
  int listed = 0;
  for (int type = 0; type < HandlingTypeCount; ++type) {
    // Stops at each list's own count, so unused slots of HandlingTypeCars are never read.
    for (int slot = 0; slot < GetHandlingTypeCarCount(type); ++slot) {
      EXPECT_EQ(CarCatalogue[HandlingTypeCars[type][slot]].handlingType, classOfType[type])
          << "type " << type << " slot " << slot;
      ++listed;
    }
  }
  // The three lists must together hold exactly CarCount entries.
  EXPECT_EQ(listed, CarCount);
}

TEST(CarCatalogue, RivalCarOrderHoldsEveryCarButSeventeenOnceWithCarTenLast) {
  int seen[CarCount] = {};
  for (int entry = 0; entry < RivalCarOrderCount; ++entry) {
    const int carId = RivalCarOrder[entry];
    // Both bounds are asserted before carId indexes seen, so a bad entry stops the test instead of
    // writing outside the array.
    ASSERT_GE(carId, 0);
    ASSERT_LT(carId, CarCount);
    ++seen[carId];
  }
  // Car 17 must be absent and every other car present once. With the ids in range, that makes
  // RivalCarOrderCount one less than CarCount.
  for (int id = 0; id < CarCount; ++id) EXPECT_EQ(seen[id], id == 17 ? 0 : 1) << "car " << id;
  // The order must end with car 10, and its first ten entries must be ids 0 to 9 in order. The
  // remaining ids fill the middle in any order.
  EXPECT_EQ(RivalCarOrder[RivalCarOrderCount - 1], 10);
  for (int entry = 0; entry < 10; ++entry) EXPECT_EQ(RivalCarOrder[entry], entry);
}

TEST(CarCatalogue, RulesThatHoldForEveryCar) {
  for (int id = 0; id < CarCount; ++id) {
    SCOPED_TRACE("car " + std::to_string(id));
    const CarCatalogueEntry& car = CarCatalogue[id];
    // For example, car 0 divides by 160 with throttle and by 140 without.
    EXPECT_EQ(car.steerDivNoThrottle, car.steerDivThrottle - 20.0f);
    // Exact comparison with the literal 0.03f, the same for every car.
    EXPECT_EQ(car.steerRate, 0.03f);
    EXPECT_GT(car.frontAxle, 0.0f);
    EXPECT_LT(car.rearAxle, 0.0f);
    EXPECT_GT(car.capsuleFront, 0.0f);
    EXPECT_LT(car.capsuleRear, 0.0f);
    EXPECT_TRUE(car.gearbox == GEARBOX_FIVE || car.gearbox == GEARBOX_SIX);
    // Every body model path starts with the six characters "Model\" (the backslash is one char).
    EXPECT_EQ(std::strncmp(car.modelFile, "Model\\", 6), 0);
    // Cars 6, 7 and 15 need a second paint for all ten colours, and every other car must have none
    // at all.
    const bool twoTone = id == 6 || id == 7 || id == 15;
    for (int colour = 0; colour < CarColourCount; ++colour) {
      // Building a std::string from a null pointer is undefined, so every paints entry must be
      // non-null.
      const std::string paint = car.paints[colour];
      // rfind with start position 0 can only match at the front, so this is a prefix test.
      EXPECT_EQ(paint.rfind("Graph\\0", 0), 0u) << paint;
      EXPECT_EQ(paint.substr(paint.size() - 4), ".png") << paint;
      EXPECT_EQ(car.secondPaints[colour] != nullptr, twoTone) << "colour " << colour;
    }
  }
}

// EXPECT_STREQ is case-sensitive, so these pin each name byte for byte. That includes "Greenparl"
// for car 9 against "GreenParl" for car 1, and the lower-case "tire_L" that the preview spells
// "Tire_L".
TEST(CarCatalogue, FileNamesKeepTheirSpellingAndLetterCase) {
  EXPECT_STREQ(CarCatalogue[9].modelFile, "Model\\ft86.mqo");
  // Car 9's lit light file is upper case while its model and unlit light file are lower case.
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
    // Returned by value and compared field by field with the catalogue entry of the same id.
    const CarCatalogueEntry rival = GetRivalCarEntry(id);
    // Only car 1's front axle and the rear axles of cars 3, 4 and 5 differ. For example, car 1
    // uses 64.0f against the catalogue's 68.0f.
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
      // Car 15's colour 6 is the one paint that differs and is checked on its own below.
      if (id == 15 && colour == 6) continue;
      EXPECT_STREQ(rival.paints[colour], car.paints[colour]);
      EXPECT_EQ(rival.secondPaints[colour] == nullptr, car.secondPaints[colour] == nullptr);
      if (car.secondPaints[colour]) {
        EXPECT_STREQ(rival.secondPaints[colour], car.secondPaints[colour]);
      }
    }
  }
  // Pins the catalogue side, so the rival's 64.0f really is a difference and not the same value on
  // both sides.
  EXPECT_EQ(CarCatalogue[1].frontAxle, 68.0f);
  // For car 15 colour 6, the rival paints both tones VintageRed while the catalogue paints both
  // TitanGray.
  EXPECT_STREQ(GetRivalCarEntry(15).paints[6], "Graph\\0VintageRed.png");
  EXPECT_STREQ(GetRivalCarEntry(15).secondPaints[6], "Graph\\0VintageRed.png");
  EXPECT_STREQ(CarCatalogue[15].paints[6], "Graph\\0TitanGray.png");
  EXPECT_STREQ(CarCatalogue[15].secondPaints[6], "Graph\\0TitanGray.png");
  // An id below 0 or equal to CarCount yields an entry whose modelFile is null.
  EXPECT_EQ(GetRivalCarEntry(-1).modelFile, nullptr);
  EXPECT_EQ(GetRivalCarEntry(CarCount).modelFile, nullptr);
}

// How each car drives and looks, row by row as the catalogue's tables list it.
struct CarRow {
  // gears holds 5 or 6 and is mapped to GEARBOX_FIVE or GEARBOX_SIX when compared.
  int carId, gears;
  float topKmh, capsuleFront, capsuleRear, capsuleRadius;
  float steerDivThrottle, steerDivNoThrottle, driftHeadroom, driftRate, counterSteerDiv;
  const char* lightOn;
  // Each word becomes a file name through PaintFile.
  const char* paints[CarColourCount];        // colour words
  // {} value-initialises all ten to null, which the test reads as no second paint.
  const char* secondPaints[CarColourCount];  // two-tone cars only
};

// One row per car in id order. The test asserts that the table has exactly CarCount rows.
const CarRow CarRows[] = {
    {0, 5, 320.0f, 60.0f, -70.0f, 46.0f, 160.0f, 140.0f, 0.25f, 0.015f, 1.9f, "Graph\\FD3S_light1.png",
     {"CompetitionYellowMica", "VintageRed", "Black", "InnocentBlueMica", "White", "Green", "TitanGray", "Mazenda", "Orenge", "SkyBlue"},
     {}},
    {1, 5, 322.0f, 70.0f, -70.0f, 50.0f, 172.0f, 152.0f, 0.28f, 0.02f, 1.6f, "Graph\\NA1_light1.png",
     {"VintageRed", "TitanGray", "Black", "GreenParl", "White", "DandelionYellow", "Orenge", "BlueParl", "BaySideBlue", "Pink"},
     {}},
    {2, 6, 323.0f, 64.0f, -70.0f, 50.0f, 145.0f, 125.0f, 0.1f, 0.01f, 1.15f, "Graph\\80_light1.png",
     {"White", "Silver", "Black", "VintageRed", "GreenParl", "DandelionYellow", "InnocentBlueMica", "Orenge", "SkyBlue", "DarkPearpleMica"},
     {}},
    {3, 6, 321.0f, 55.0f, -90.0f, 50.0f, 143.0f, 123.0f, 0.12f, 0.012f, 1.05f, "Graph\\R34_light1.png",
     {"BaySideBlue", "Jade", "White", "Silver", "Black", "Silica", "CompetitionYellowMica", "DarkPearpleMica", "DarkRed", "Pink"},
     {}},
    {4, 5, 322.0f, 45.0f, -81.0f, 50.0f, 162.0f, 142.0f, 0.18f, 0.015f, 2.0f, "Graph\\CT9A_light1.png",
     {"DandelionYellow", "WRBlueMica", "Silver", "Black", "Aizen", "VintageRed", "White", "Orenge", "SkyBlue", "DarkRed"},
     {}},
    {5, 6, 321.0f, 52.0f, -80.0f, 50.0f, 161.0f, 141.0f, 0.19f, 0.015f, 2.0f, "Graph\\GDBC_light1.png",
     {"WRBlueMica", "Black", "Silver", "White", "VintageRed", "DandelionYellow", "BlueParl", "Green", "DarkRed", "Pink"},
     {}},
    {6, 5, 310.0f, 52.0f, -72.0f, 50.0f, 168.0f, 148.0f, 0.32f, 0.02f, 1.4f, "Graph\\86_light1.png",
     {"White", "VintageRed", "Silver", "White", "CompetitionYellowMica", "WRBlueMica", "VintageRed", "Black", "Orenge", "Pink"},
     {"Black", "Black", "Black", "White", "CompetitionYellowMica", "WRBlueMica", "VintageRed", "Black", "Orenge", "Pink"}},
    {7, 5, 305.0f, 44.0f, -54.0f, 40.0f, 167.0f, 147.0f, 0.33f, 0.02f, 1.2f, "Graph\\EA11R_light1.png",
     {"VintageRed", "Silver", "GreenParl", "BlueParl", "Black", "SkyBlue", "CompetitionYellowMica", "WRBlueMica", "White", "Orenge"},
     {"Black", "Black", "Black", "Black", "Black", "SkyBlue", "CompetitionYellowMica", "WRBlueMica", "White", "Orenge"}},
    {8, 5, 318.0f, 64.0f, -68.0f, 48.0f, 158.0f, 138.0f, 0.22f, 0.015f, 1.9f, "Graph\\FC3S_light1.png",
     {"White", "Black", "TitanGray", "Silica", "VintageRed", "InnocentBlueMica", "GreenParl", "CompetitionYellowMica", "Orenge", "DarkRed"},
     {}},
    {9, 6, 319.0f, 54.0f, -72.0f, 48.0f, 169.0f, 149.0f, 0.31f, 0.02f, 1.4f, "Graph\\FT86_light1.png",
     {"White", "Black", "DarkRed", "CompetitionYellowMica", "BaySideBlue", "Greenparl", "Silver", "DarkPearpleMica", "Silica", "Pink"},
     {}},
    {10, 6, 335.0f, 60.0f, -74.0f, 58.0f, 173.0f, 153.0f, 0.27f, 0.02f, 1.7f, "Graph\\HSV_light1.png",
     {"Black", "White", "Silver", "VintageRed", "BaySideBlue", "DandelionYellow", "GreenParl", "Orenge", "BlueParl", "Pink"},
     {}},
    {11, 5, 322.0f, 58.0f, -86.0f, 50.0f, 144.0f, 124.0f, 0.11f, 0.012f, 1.1f, "Graph\\R32_light1.png",
     {"Black", "TitanGray", "White", "Silver", "DarkRed", "BaySideBlue", "VintageRed", "CompetitionYellowMica", "DarkPearpleMica", "Jade"},
     {}},
    {12, 6, 319.0f, 58.0f, -78.0f, 48.0f, 159.0f, 139.0f, 0.21f, 0.015f, 1.9f, "Graph\\S15_light1.png",
     {"White", "Silver", "InnocentBlueMica", "VintageRed", "Black", "CompetitionYellowMica", "DarkRed", "Green", "Silica", "DarkPearpleMica"},
     {}},
    {13, 6, 323.0f, 54.0f, -82.0f, 50.0f, 163.0f, 143.0f, 0.17f, 0.015f, 2.0f, "Graph\\CZ9A_light1.png",
     {"VintageRed", "WRBlueMica", "Silver", "Black", "White", "TitanGray", "DandelionYellow", "Aizen", "Green", "Pink"},
     {}},
    {14, 6, 321.0f, 56.0f, -66.0f, 46.0f, 171.0f, 151.0f, 0.29f, 0.02f, 1.55f, "Graph\\AP1_light1.png",
     {"Silver", "Black", "VintageRed", "BlueParl", "DandelionYellow", "White", "BaySideBlue", "Orenge", "RimeGreen", "DarkRed"},
     {}},
    {15, 5, 317.0f, 58.0f, -78.0f, 48.0f, 157.0f, 137.0f, 0.23f, 0.015f, 1.9f, "Graph\\S13_light1.png",
     {"RimeGreen", "Silver", "White", "BlueParl", "DarkRed", "Black", "TitanGray", "CompetitionYellowMica", "InnocentBlueMica", "Silica"},
     {"TitanGray", "TitanGray", "Silica", "BlueParl", "DarkRed", "Black", "TitanGray", "CompetitionYellowMica", "InnocentBlueMica", "Silica"}},
    {16, 6, 320.0f, 58.0f, -78.0f, 49.0f, 142.0f, 122.0f, 0.13f, 0.01f, 1.0f, "Graph\\Z33_light1.png",
     {"VintageRed", "WRBlueMica", "Orenge", "White", "Silver", "Black", "DarkPearpleMica", "DarkRed", "Jade", "Pink"},
     {}},
    {17, 6, 305.0f, 55.0f, -72.0f, 31.0f, 140.0f, 120.0f, 0.13f, 0.01f, 1.0f, "Graph\\acty_light1.png",
     {"White", "Silver", "Black", "VintageRed", "WRBlueMica", "CompetitionYellowMica", "RimeGreen", "Mazenda", "Orenge", "Pink"},
     {}},
};

// For example, "Pink" becomes "Graph\0Pink.png".
std::string PaintFile(const char* colourWord) { return std::string("Graph\\0") + colourWord + ".png"; }

TEST(CarCatalogue, EachCarsDrivingConstantsLightsAndPaints) {
  ASSERT_EQ(sizeof CarRows / sizeof CarRows[0], static_cast<size_t>(CarCount));
  for (const CarRow& row : CarRows) {
    SCOPED_TRACE("car " + std::to_string(row.carId));
    const CarCatalogueEntry& car = CarCatalogue[row.carId];
    EXPECT_EQ(car.gearbox, row.gears == 6 ? GEARBOX_SIX : GEARBOX_FIVE);
    EXPECT_EQ(car.topKmh, row.topKmh);
    EXPECT_EQ(car.capsuleFront, row.capsuleFront);
    EXPECT_EQ(car.capsuleRear, row.capsuleRear);
    EXPECT_EQ(car.capsuleRadius, row.capsuleRadius);
    EXPECT_EQ(car.steerDivThrottle, row.steerDivThrottle);
    EXPECT_EQ(car.steerDivNoThrottle, row.steerDivNoThrottle);
    EXPECT_EQ(car.driftHeadroom, row.driftHeadroom);
    EXPECT_EQ(car.driftRate, row.driftRate);
    EXPECT_EQ(car.counterSteerDiv, row.counterSteerDiv);
    EXPECT_STREQ(car.lightOnFile, row.lightOn);
    for (int colour = 0; colour < CarColourCount; ++colour) {
      SCOPED_TRACE("colour " + std::to_string(colour));
      // The const char* is compared with a std::string, so contents are compared, not pointers.
      EXPECT_EQ(car.paints[colour], PaintFile(row.paints[colour]));
      if (row.secondPaints[colour]) {
        // A null second paint is swapped for "", so it fails the comparison rather than being used
        // to build a string.
        EXPECT_EQ(car.secondPaints[colour] ? car.secondPaints[colour] : "", PaintFile(row.secondPaints[colour]));
      } else {
        EXPECT_EQ(car.secondPaints[colour], nullptr);
      }
    }
  }
}

}  // namespace
