// The game's 18 cars by car id: files, names, class, gearbox, geometry and driving constants.
#pragma once

constexpr int CarCount = 18;
constexpr int CarColourCount = 10;
constexpr int RivalCarOrderCount = 17;

enum TyrePair { TYRE_PAIR_TIRE = 0, TYRE_PAIR_TIRE2 = 1 };

// The race's numbering of the handling classes (the front end numbers its types otherwise).
enum RaceHandlingType { RACE_HANDLING_BALANCE = 0, RACE_HANDLING_DYNAMIC = 1, RACE_HANDLING_MILD = 2 };

enum Gearbox { GEARBOX_FIVE = 0, GEARBOX_SIX = 1 };

struct TyrePairFiles {
  const char* left;   // the two left wheels
  const char* right;  // the two right wheels
};

extern const TyrePairFiles TyrePairModels[2];

struct CarCatalogueEntry {
  const char* modelFile;
  int tyrePair;  // TyrePair
  const char* lightOnFile;   // brake lights lit
  const char* lightOffFile;  // brake lights unlit
  const char* displayName;
  int handlingType;  // RaceHandlingType
  int gearbox;       // Gearbox
  float topKmh;      // the top of the last gear
  // Wheel centres and capsule ends along the heading, front positive, rear negative.
  float frontAxle;
  float rearAxle;
  float halfTrack;
  float capsuleFront;
  float capsuleRear;
  float capsuleRadius;
  float tyreScale;
  float steerDivThrottle;
  float steerDivNoThrottle;
  float driftHeadroom;
  float driftRate;
  float counterSteerDiv;
  const char* paints[CarColourCount];
  // Only the two-tone cars 6, 7 and 15 have second paints; null for the others.
  const char* secondPaints[CarColourCount] = {};
  float steerRate = 0.03f;
};

extern const CarCatalogueEntry CarCatalogue[CarCount];

// The cars the computer car is drawn from; car 17 is not among them.
extern const int RivalCarOrder[RivalCarOrderCount];

// The catalogue entry as the computer car takes it: a few of its values are the computer car's
// own. A car id outside 0..17 gives an empty entry.
CarCatalogueEntry GetRivalCarEntry(int carId);
