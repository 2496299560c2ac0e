/*
 * Holds the fixed per-car records the race reads by car id, and the computer car's version of
 * them. CarCatalogue has one aggregate-initialised entry per id 0..17. Each entry's tyrePair
 * indexes TyrePairModels, and its paint paths are built at compile time by the PAINT macro, which
 * pastes the colour word between a fixed prefix and the .png extension. RivalCarOrder lists the
 * ids the computer car is drawn from. GetRivalCarEntry copies a catalogue entry and lays the
 * RivalOwnValues overrides over that copy, so the const table itself is never altered.
 */
#include "records/car_catalogue.h"

// Indexed by an entry's tyrePair (TYRE_PAIR_TIRE is 0, TYRE_PAIR_TIRE2 is 1). Each pair names
// separate model files for the left and the right wheels.
const TyrePairFiles TyrePairModels[2] = {
    {"Model\\tire_L.mqo", "Model\\tire_R.mqo"},
    {"Model\\tire2_L.mqo", "Model\\tire2_R.mqo"},
};

// Every paint image is "Graph\0" with the colour word, spelt as the files have it.
#define PAINT(colourWord) "Graph\\0" #colourWord ".png"

// Each car: files, name and class; frontAxle, rearAxle, halfTrack, capsuleFront, capsuleRear,
// capsuleRadius, tyreScale, steerDivThrottle, steerDivNoThrottle, driftHeadroom, driftRate,
// counterSteerDiv; the paints of colours 0..9 and, for the two-tone cars, the second paints.
const CarCatalogueEntry CarCatalogue[CarCount] = {
    // 0
    {"Model\\FD3S.mqo", TYRE_PAIR_TIRE, "Graph\\FD3S_light1.png", "Graph\\FD3S_light.png", "SPIRIT TypeR",
     RACE_HANDLING_BALANCE, GEARBOX_FIVE, 320.0f,
     61.8f, -60.0f, 35.0f, 60.0f, -70.0f, 46.0f, 0.5f, 160.0f, 140.0f, 0.25f, 0.015f, 1.9f,
     {PAINT(CompetitionYellowMica), PAINT(VintageRed), PAINT(Black), PAINT(InnocentBlueMica), PAINT(White),
      PAINT(Green), PAINT(TitanGray), PAINT(Mazenda), PAINT(Orenge), PAINT(SkyBlue)}},
    // 1
    {"Model\\NA1.mqo", TYRE_PAIR_TIRE, "Graph\\NA1_light1.png", "Graph\\NA1_light.png", "VELTRANE-X",
     RACE_HANDLING_DYNAMIC, GEARBOX_FIVE, 322.0f,
     68.0f, -58.0f, 37.0f, 70.0f, -70.0f, 50.0f, 0.5f, 172.0f, 152.0f, 0.28f, 0.02f, 1.6f,
     {PAINT(VintageRed), PAINT(TitanGray), PAINT(Black), PAINT(GreenParl), PAINT(White),
      PAINT(DandelionYellow), PAINT(Orenge), PAINT(BlueParl), PAINT(BaySideBlue), PAINT(Pink)}},
    // 2
    {"Model\\80.mqo", TYRE_PAIR_TIRE, "Graph\\80_light1.png", "Graph\\80_light.png", "Supremacy",
     RACE_HANDLING_MILD, GEARBOX_SIX, 323.0f,
     62.0f, -64.0f, 36.0f, 64.0f, -70.0f, 50.0f, 0.5f, 145.0f, 125.0f, 0.1f, 0.01f, 1.15f,
     {PAINT(White), PAINT(Silver), PAINT(Black), PAINT(VintageRed), PAINT(GreenParl),
      PAINT(DandelionYellow), PAINT(InnocentBlueMica), PAINT(Orenge), PAINT(SkyBlue), PAINT(DarkPearpleMica)}},
    // 3
    {"Model\\R34.mqo", TYRE_PAIR_TIRE, "Graph\\R34_light1.png", "Graph\\R34_light.png", "GT 340R",
     RACE_HANDLING_MILD, GEARBOX_SIX, 321.0f,
     54.0f, -79.0f, 36.0f, 55.0f, -90.0f, 50.0f, 0.5f, 143.0f, 123.0f, 0.12f, 0.012f, 1.05f,
     {PAINT(BaySideBlue), PAINT(Jade), PAINT(White), PAINT(Silver), PAINT(Black),
      PAINT(Silica), PAINT(CompetitionYellowMica), PAINT(DarkPearpleMica), PAINT(DarkRed), PAINT(Pink)}},
    // 4
    {"Model\\CT9A.mqo", TYRE_PAIR_TIRE2, "Graph\\CT9A_light1.png", "Graph\\CT9A_light.png", "Evolution Ver7",
     RACE_HANDLING_BALANCE, GEARBOX_FIVE, 322.0f,
     48.0f, -77.4f, 35.0f, 45.0f, -81.0f, 50.0f, 0.5f, 162.0f, 142.0f, 0.18f, 0.015f, 2.0f,
     {PAINT(DandelionYellow), PAINT(WRBlueMica), PAINT(Silver), PAINT(Black), PAINT(Aizen),
      PAINT(VintageRed), PAINT(White), PAINT(Orenge), PAINT(SkyBlue), PAINT(DarkRed)}},
    // 5
    {"Model\\GDBC.mqo", TYRE_PAIR_TIRE2, "Graph\\GDBC_light1.png", "Graph\\GDBC_light.png", "CREST TypeC",
     RACE_HANDLING_BALANCE, GEARBOX_SIX, 321.0f,
     50.0f, -74.0f, 34.0f, 52.0f, -80.0f, 50.0f, 0.5f, 161.0f, 141.0f, 0.19f, 0.015f, 2.0f,
     {PAINT(WRBlueMica), PAINT(Black), PAINT(Silver), PAINT(White), PAINT(VintageRed),
      PAINT(DandelionYellow), PAINT(BlueParl), PAINT(Green), PAINT(DarkRed), PAINT(Pink)}},
    // 6
    {"Model\\AE86.mqo", TYRE_PAIR_TIRE2, "Graph\\86_light1.png", "Graph\\86_light.png", "SPRINT-86",
     RACE_HANDLING_DYNAMIC, GEARBOX_FIVE, 310.0f,
     53.8f, -64.8f, 35.0f, 52.0f, -72.0f, 50.0f, 0.45f, 168.0f, 148.0f, 0.32f, 0.02f, 1.4f,
     {PAINT(White), PAINT(VintageRed), PAINT(Silver), PAINT(White), PAINT(CompetitionYellowMica),
      PAINT(WRBlueMica), PAINT(VintageRed), PAINT(Black), PAINT(Orenge), PAINT(Pink)},
     {PAINT(Black), PAINT(Black), PAINT(Black), PAINT(White), PAINT(CompetitionYellowMica),
      PAINT(WRBlueMica), PAINT(VintageRed), PAINT(Black), PAINT(Orenge), PAINT(Pink)}},
    // 7
    {"Model\\EA11R.mqo", TYRE_PAIR_TIRE, "Graph\\EA11R_light1.png", "Graph\\EA11R_light.png", "Moca",
     RACE_HANDLING_DYNAMIC, GEARBOX_FIVE, 305.0f,
     49.8f, -52.8f, 26.0f, 44.0f, -54.0f, 40.0f, 0.45f, 167.0f, 147.0f, 0.33f, 0.02f, 1.2f,
     {PAINT(VintageRed), PAINT(Silver), PAINT(GreenParl), PAINT(BlueParl), PAINT(Black),
      PAINT(SkyBlue), PAINT(CompetitionYellowMica), PAINT(WRBlueMica), PAINT(White), PAINT(Orenge)},
     {PAINT(Black), PAINT(Black), PAINT(Black), PAINT(Black), PAINT(Black),
      PAINT(SkyBlue), PAINT(CompetitionYellowMica), PAINT(WRBlueMica), PAINT(White), PAINT(Orenge)}},
    // 8
    {"Model\\FC3S.mqo", TYRE_PAIR_TIRE2, "Graph\\FC3S_light1.png", "Graph\\FC3S_light.png", "SPIRIT TypeS",
     RACE_HANDLING_BALANCE, GEARBOX_FIVE, 318.0f,
     59.8f, -58.8f, 36.0f, 64.0f, -68.0f, 48.0f, 0.5f, 158.0f, 138.0f, 0.22f, 0.015f, 1.9f,
     {PAINT(White), PAINT(Black), PAINT(TitanGray), PAINT(Silica), PAINT(VintageRed),
      PAINT(InnocentBlueMica), PAINT(GreenParl), PAINT(CompetitionYellowMica), PAINT(Orenge), PAINT(DarkRed)}},
    // 9
    {"Model\\ft86.mqo", TYRE_PAIR_TIRE, "Graph\\FT86_light1.png", "Graph\\FT86_light.png", "FUTURE-86 G Beta",
     RACE_HANDLING_DYNAMIC, GEARBOX_SIX, 319.0f,
     55.8f, -74.8f, 34.0f, 54.0f, -72.0f, 48.0f, 0.55f, 169.0f, 149.0f, 0.31f, 0.02f, 1.4f,
     {PAINT(White), PAINT(Black), PAINT(DarkRed), PAINT(CompetitionYellowMica), PAINT(BaySideBlue),
      PAINT(Greenparl), PAINT(Silver), PAINT(DarkPearpleMica), PAINT(Silica), PAINT(Pink)}},
    // 10
    {"Model\\HSV.mqo", TYRE_PAIR_TIRE, "Graph\\HSV_light1.png", "Graph\\HSV_light.png", "NIGHTMARE",
     RACE_HANDLING_DYNAMIC, GEARBOX_SIX, 335.0f,
     67.8f, -68.8f, 40.0f, 60.0f, -74.0f, 58.0f, 0.55f, 173.0f, 153.0f, 0.27f, 0.02f, 1.7f,
     {PAINT(Black), PAINT(White), PAINT(Silver), PAINT(VintageRed), PAINT(BaySideBlue),
      PAINT(DandelionYellow), PAINT(GreenParl), PAINT(Orenge), PAINT(BlueParl), PAINT(Pink)}},
    // 11
    {"Model\\R32.mqo", TYRE_PAIR_TIRE, "Graph\\R32_light1.png", "Graph\\R32_light.png", "GT 320R",
     RACE_HANDLING_MILD, GEARBOX_FIVE, 322.0f,
     52.8f, -77.8f, 36.0f, 58.0f, -86.0f, 50.0f, 0.5f, 144.0f, 124.0f, 0.11f, 0.012f, 1.1f,
     {PAINT(Black), PAINT(TitanGray), PAINT(White), PAINT(Silver), PAINT(DarkRed),
      PAINT(BaySideBlue), PAINT(VintageRed), PAINT(CompetitionYellowMica), PAINT(DarkPearpleMica), PAINT(Jade)}},
    // 12
    {"Model\\S15.mqo", TYRE_PAIR_TIRE, "Graph\\S15_light1.png", "Graph\\S15_light.png", "Ilia spec-R",
     RACE_HANDLING_BALANCE, GEARBOX_SIX, 319.0f,
     58.0f, -66.6f, 35.0f, 58.0f, -78.0f, 48.0f, 0.5f, 159.0f, 139.0f, 0.21f, 0.015f, 1.9f,
     {PAINT(White), PAINT(Silver), PAINT(InnocentBlueMica), PAINT(VintageRed), PAINT(Black),
      PAINT(CompetitionYellowMica), PAINT(DarkRed), PAINT(Green), PAINT(Silica), PAINT(DarkPearpleMica)}},
    // 13
    {"Model\\CZ9A.mqo", TYRE_PAIR_TIRE2, "Graph\\CZ9A_light1.png", "Graph\\CZ9A_light.png", "Evolution Ver10",
     RACE_HANDLING_BALANCE, GEARBOX_SIX, 323.0f,
     52.0f, -77.6f, 36.0f, 54.0f, -82.0f, 50.0f, 0.5f, 163.0f, 143.0f, 0.17f, 0.015f, 2.0f,
     {PAINT(VintageRed), PAINT(WRBlueMica), PAINT(Silver), PAINT(Black), PAINT(White),
      PAINT(TitanGray), PAINT(DandelionYellow), PAINT(Aizen), PAINT(Green), PAINT(Pink)}},
    // 14
    {"Model\\AP1.mqo", TYRE_PAIR_TIRE, "Graph\\AP1_light1.png", "Graph\\AP1_light.png", "S2",
     RACE_HANDLING_DYNAMIC, GEARBOX_SIX, 321.0f,
     60.0f, -57.0f, 34.0f, 56.0f, -66.0f, 46.0f, 0.5f, 171.0f, 151.0f, 0.29f, 0.02f, 1.55f,
     {PAINT(Silver), PAINT(Black), PAINT(VintageRed), PAINT(BlueParl), PAINT(DandelionYellow),
      PAINT(White), PAINT(BaySideBlue), PAINT(Orenge), PAINT(RimeGreen), PAINT(DarkRed)}},
    // 15
    {"Model\\S13.mqo", TYRE_PAIR_TIRE, "Graph\\S13_light1.png", "Graph\\S13_light.png", "Ilia spec-K",
     RACE_HANDLING_BALANCE, GEARBOX_FIVE, 317.0f,
     55.0f, -69.0f, 34.0f, 58.0f, -78.0f, 48.0f, 0.5f, 157.0f, 137.0f, 0.23f, 0.015f, 1.9f,
     {PAINT(RimeGreen), PAINT(Silver), PAINT(White), PAINT(BlueParl), PAINT(DarkRed),
      PAINT(Black), PAINT(TitanGray), PAINT(CompetitionYellowMica), PAINT(InnocentBlueMica), PAINT(Silica)},
     {PAINT(TitanGray), PAINT(TitanGray), PAINT(Silica), PAINT(BlueParl), PAINT(DarkRed),
      PAINT(Black), PAINT(TitanGray), PAINT(CompetitionYellowMica), PAINT(InnocentBlueMica), PAINT(Silica)}},
    // 16
    {"Model\\Z33.mqo", TYRE_PAIR_TIRE, "Graph\\Z33_light1.png", "Graph\\Z33_light.png", "Extreme A",
     RACE_HANDLING_MILD, GEARBOX_SIX, 320.0f,
     59.0f, -73.0f, 37.0f, 58.0f, -78.0f, 49.0f, 0.55f, 142.0f, 122.0f, 0.13f, 0.01f, 1.0f,
     {PAINT(VintageRed), PAINT(WRBlueMica), PAINT(Orenge), PAINT(White), PAINT(Silver),
      PAINT(Black), PAINT(DarkPearpleMica), PAINT(DarkRed), PAINT(Jade), PAINT(Pink)}},
    // 17
    {"Model\\Acty.mqo", TYRE_PAIR_TIRE, "Graph\\acty_light1.png", "Graph\\acty_light.png", "Actor",
     RACE_HANDLING_MILD, GEARBOX_SIX, 305.0f,
     50.0f, -64.0f, 27.0f, 55.0f, -72.0f, 31.0f, 0.4f, 140.0f, 120.0f, 0.13f, 0.01f, 1.0f,
     {PAINT(White), PAINT(Silver), PAINT(Black), PAINT(VintageRed), PAINT(WRBlueMica),
      PAINT(CompetitionYellowMica), PAINT(RimeGreen), PAINT(Mazenda), PAINT(Orenge), PAINT(Pink)}},
};

// Every id from 0 to 16 appears once, 17 does not, and 10 comes last after 16 rather than in
// numeric order. The header fixes the length at RivalCarOrderCount, so a shorter list here would
// be padded with zeros, which is car 0.
const int RivalCarOrder[RivalCarOrderCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 10};

namespace {

// Names which catalogue value an override replaces. RIVAL_COLOUR_6_PAINTS replaces colour 6 in
// both the paints and the secondPaints arrays, not just one of them.
enum RivalValue { RIVAL_FRONT_AXLE, RIVAL_REAR_AXLE, RIVAL_COLOUR_6_PAINTS };

// One override: the car it applies to, which value it replaces, and the replacement. The
// replacement is read from axle for the two axle kinds and from paint for the colour kind, and the
// unused member is left at 0.0f or nullptr.
struct RivalOwnValue {
  // Matched against the id passed to GetRivalCarEntry, which rejects ids outside 0..17 before any
  // row is looked at.
  int carId;
  RivalValue value;
  // Follows the catalogue's sign convention for distances along the heading: front positive, rear
  // negative.
  float axle;
  // Built with the same PAINT macro as the catalogue, so it gets the same prefix and extension as
  // the path it replaces.
  const char* paint;
};

// Where the computer car's values differ from the catalogue's.
const RivalOwnValue RivalOwnValues[] = {
    {1, RIVAL_FRONT_AXLE, 64.0f, nullptr},
    {3, RIVAL_REAR_AXLE, -80.0f, nullptr},
    {4, RIVAL_REAR_AXLE, -79.4f, nullptr},
    {5, RIVAL_REAR_AXLE, -75.0f, nullptr},
    {15, RIVAL_COLOUR_6_PAINTS, 0.0f, PAINT(VintageRed)},
};

}  // namespace

#undef PAINT

// Example: for car 4 the catalogue's rearAxle of -77.4 becomes -79.4 while frontAxle stays 48.0.
// For car 10 no row matches, so the result equals the catalogue entry.
CarCatalogueEntry GetRivalCarEntry(int carId) {
  // A rejected id gives a value-initialised entry: every path is null and every number is zero,
  // except steerRate, which keeps its 0.03f default member initializer.
  if (carId < 0 || carId >= CarCount) return {};
  // Copied by value, so the overrides below change only this local copy. The path pointers are
  // copied, but the strings they point at are shared with the catalogue.
  CarCatalogueEntry entry = CarCatalogue[carId];
  // Every row is scanned, not just the first match, so a car with several rows gets all of them,
  // applied in table order. Two rows for the same car and value would leave the later one in
  // place.
  for (const RivalOwnValue& own : RivalOwnValues) {
    if (own.carId != carId) continue;
    switch (own.value) {
      case RIVAL_FRONT_AXLE:
        entry.frontAxle = own.axle;
        break;
      case RIVAL_REAR_AXLE:
        entry.rearAxle = own.axle;
        break;
      case RIVAL_COLOUR_6_PAINTS:
        // Car 15 is the only car with a row of this kind. Its colour-6 paint and colour-6 second
        // paint are both TitanGray in the catalogue, and both become VintageRed.
        entry.paints[6] = own.paint;
        entry.secondPaints[6] = own.paint;
        break;
    }
  }
  // The returned paths still point at string literals, which last for the whole program, so the
  // entry stays valid after this function returns.
  return entry;
}
