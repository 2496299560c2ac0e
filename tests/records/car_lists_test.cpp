/*
 * Checks the car_lists lookups from handling type and slot to car id, car name and colour name
 * against the front end's list kept here. The car id is read through GetSelectedCarId after the
 * test writes the global RaceSettings. Names come back in the shared NameBuffer, so each check
 * presets that buffer and reads it straight after the call. An out-of-range choice is clamped into
 * the lists for the car id, while the name lookups copy nothing for it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/car_lists.h"
#include "records/race_settings.h"

namespace {

// The front end's lists: type, slot, car id and the name it shows.
const struct {
  int type, slot, carId;
  const char* name;
} ListedCars[] = {
    {0, 0, 2, "Supremacy"},
    {0, 1, 11, "GT 320R"},
    {0, 2, 3, "GT 340R"},
    {0, 3, 16, "Extreme A"},
    {0, 4, 17, "Actor"},
    {1, 0, 0, "SPIRIT TypeR"},
    {1, 1, 12, "Ilia spec-R"},
    {1, 2, 8, "SPIRIT TypeS"},
    {1, 3, 15, "Ilia spec-K"},
    {1, 4, 5, "CREST TypeC"},
    {1, 5, 4, "Evolution Ver7"},
    {1, 6, 13, "Evolution Ver10"},
    {2, 0, 6, "SPRINT-86"},
    {2, 1, 14, "S2"},
    {2, 2, 1, "VELTRANE-X"},
    {2, 3, 7, "Moca"},
    {2, 4, 9, "FUTURE-86 G Beta"},
    {2, 5, 10, "NIGHTMARE"},
};

// Leaves RaceSettings set to the last type and slot after the test.
int SelectedCarId(int type, int slot) {
  RaceSettings.handlingType = type;
  RaceSettings.carSlot = slot;
  return GetSelectedCarId();
}

TEST(CarLists, EveryTypeAndSlotResolvesToItsCarAndName) {
  for (const auto& listed : ListedCars) {
    SCOPED_TRACE("type " + std::to_string(listed.type) + " slot " + std::to_string(listed.slot));
    EXPECT_EQ(SelectedCarId(listed.type, listed.slot), listed.carId);
    // Emptied first so that a GetCarName call that copied nothing fails instead of passing on a
    // previous name.
    std::strcpy(NameBuffer, "");
    GetCarName(listed.type, listed.slot);
    EXPECT_STREQ(NameBuffer, listed.name);
  }
  EXPECT_EQ(GetHandlingTypeCarCount(HANDLING_MILD), 5);
  EXPECT_EQ(GetHandlingTypeCarCount(HANDLING_BALANCE), 7);
  EXPECT_EQ(GetHandlingTypeCarCount(HANDLING_DYNAMIC), 6);
  // Types outside 0 to 2 report no cars.
  EXPECT_EQ(GetHandlingTypeCarCount(3), 0);
  EXPECT_EQ(GetHandlingTypeCarCount(-1), 0);
}

TEST(CarLists, AChoiceOutsideTheListsIsClampedIntoThem) {
  const struct {
    int type, slot, carId;
  } cases[] = {
      {HANDLING_MILD, 5, 17},     // a mild car limit beyond the list: its last car
      {HANDLING_MILD, 99, 17},
      {HANDLING_DYNAMIC, 6, 10},  // a dynamic car limit beyond the list
      {HANDLING_BALANCE, -1, 0},
      {3, 0, 6},                  // a type beyond the lists: the last type
      {-1, 2, 3},                 // a type below them: the first type
  };
  // For example, slot 5 of the five-car mild list clamps to slot 4, car 17. Type 3 clamps to the
  // dynamic list, whose slot 0 is car 6. Type -1 clamps to the mild list, whose slot 2 is car 3.
  for (const auto& c : cases) {
    EXPECT_EQ(SelectedCarId(c.type, c.slot), c.carId) << "type " << c.type << " slot " << c.slot;
  }
  // Sweeps past both ends of type and slot; every clamped result must still be a valid car id.
  for (int type = -2; type <= 4; ++type) {
    for (int slot = -2; slot <= 9; ++slot) {
      const int carId = SelectedCarId(type, slot);
      EXPECT_TRUE(carId >= 0 && carId < CarCount) << "type " << type << " slot " << slot;
    }
  }
}

TEST(CarLists, EveryColourNameFitsTheNameBufferAndIsCopiedWhole) {
  size_t longest = 0;
  std::string longestName;
  for (int type = 0; type < HandlingTypeCount; ++type) {
    for (int slot = 0; slot < HandlingTypeSlots; ++slot) {
      for (int colour = 0; colour < CarColourCount; ++colour) {
        const char* name = ColourNames[type][slot][colour];
        // Slots beyond a list's count must have null names for every colour, and listed slots must
        // have none null.
        ASSERT_EQ(name != nullptr, slot < GetHandlingTypeCarCount(type)) << type << "/" << slot << "/" << colour;
        if (!name) continue;
        // Strictly less than leaves room for the terminator.
        ASSERT_LT(std::strlen(name), sizeof NameBuffer) << name;
        std::strcpy(NameBuffer, "");
        GetColourName(type, slot, colour);
        EXPECT_STREQ(NameBuffer, name);
        if (std::strlen(name) > longest) {
          longest = std::strlen(name);
          longestName = name;
        }
      }
    }
  }
  // Eighteen katakana of three bytes each in UTF-8, and the terminator.
  EXPECT_EQ(longestName, "ミディアムパープリッシュグレーマイカ");
  // The longest name plus its terminator fills NameBuffer exactly, so no colour name can grow
  // without enlarging the buffer.
  EXPECT_EQ(longest + 1, sizeof NameBuffer);
}

TEST(CarLists, ColourNamesGoByTypeSlotAndColourNotByPaint) {
  const struct {
    int type, slot, colour;
    const char* name;
    const char* paint;
  } cases[] = {
      {HANDLING_MILD, 2, 3, "スパークリングシルバー", "Graph\\0Silver.png"},
      {HANDLING_BALANCE, 1, 1, "スパークリングシルバー", "Graph\\0Silver.png"},
      {HANDLING_BALANCE, 3, 6, "スパークリングシルバー", "Graph\\0TitanGray.png"},
      {HANDLING_MILD, 4, 9, "人生いつでも桃色はっぴー", "Graph\\0Pink.png"},
      {HANDLING_BALANCE, 0, 0, "コンペティションイエロー・マイカ", "Graph\\0CompetitionYellowMica.png"},
      {HANDLING_DYNAMIC, 5, 0, "ナイトメアブラック", "Graph\\0Black.png"},
  };
  for (const auto& c : cases) {
    GetColourName(c.type, c.slot, c.colour);
    EXPECT_STREQ(NameBuffer, c.name);
    // One colour name can go with different paint files. For example, type 1 slot 3 colour 6 shows
    // the same name as the silver entries while its file is TitanGray.
    EXPECT_STREQ(CarCatalogue[HandlingTypeCars[c.type][c.slot]].paints[c.colour], c.paint);
  }
}

TEST(CarLists, CallsOutsideTheTablesCopyNothing) {
  // A sentinel that every out-of-range call below must leave unchanged.
  std::strcpy(NameBuffer, "last text");
  const int carCalls[][2] = {{HANDLING_MILD, 5}, {HANDLING_DYNAMIC, 6}, {HANDLING_BALANCE, 7},
                             {HANDLING_BALANCE, -1}, {3, 0}, {-1, 0}};
  for (const auto& call : carCalls) {
    GetCarName(call[0], call[1]);
    EXPECT_STREQ(NameBuffer, "last text") << "car name " << call[0] << "/" << call[1];
  }
  const int colourCalls[][3] = {{HANDLING_MILD, 5, 0}, {HANDLING_DYNAMIC, 6, 0}, {HANDLING_BALANCE, 0, 10},
                                {HANDLING_BALANCE, 0, -1}, {3, 0, 0}, {-1, 0, 0}};
  for (const auto& call : colourCalls) {
    GetColourName(call[0], call[1], call[2]);
    EXPECT_STREQ(NameBuffer, "last text") << "colour name " << call[0] << "/" << call[1] << "/" << call[2];
  }
}

}  // namespace
