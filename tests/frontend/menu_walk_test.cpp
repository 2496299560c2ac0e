// The player's road through the menus: forward to the race, back at every step, EXIT, and the
// unlock limits of the save record.
#include <gtest/gtest.h>

#include <ostream>

#include "frontend/front_end_state.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/race_settings.h"
#include "records/save_data.h"
#include "tests/frontend/menu_driver.h"
#include "tests/support/race_harness.h"

namespace {

const KeyChord X = {KEY_INPUT_X};
const KeyChord Return = {KEY_INPUT_RETURN};
const KeyChord Z = {KEY_INPUT_Z};
const KeyChord A = {KEY_INPUT_A};
const KeyChord Up = {KEY_INPUT_UP};
const KeyChord Down = {KEY_INPUT_DOWN};
const KeyChord Left = {KEY_INPUT_LEFT};
const KeyChord Right = {KEY_INPUT_RIGHT};

class MenuTest : public ::testing::Test {
 protected:
  void TearDown() override { StopTestKit(); }
};

struct WalkCase {
  const char* name;
  std::vector<KeyChord> chords;
  RaceSettingsRecord expected;  // mode, course, music, COM level, type, slot, tuned, colour, transmission
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class MenuWalkTest : public MenuTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MenuWalkTest, TheLastConfirmationStartsTheRaceWithTheChoices) {
  StartMenu();
  PressAndSettle(GetParam().chords);
  EXPECT_EQ(CurrentScreen(), "started");
  const RaceSettingsRecord& want = GetParam().expected;
  EXPECT_EQ(RaceSettings.mode, want.mode);
  EXPECT_EQ(RaceSettings.course, want.course);
  EXPECT_EQ(RaceSettings.musicChoice, want.musicChoice);
  EXPECT_EQ(RaceSettings.comLevel, want.comLevel);
  EXPECT_EQ(RaceSettings.handlingType, want.handlingType);
  EXPECT_EQ(RaceSettings.carSlot, want.carSlot);
  EXPECT_EQ(RaceSettings.tuned, want.tuned);
  EXPECT_EQ(RaceSettings.colour, want.colour);
  EXPECT_EQ(RaceSettings.transmission, want.transmission);
  // The final confirmation stops the menu music.
  EXPECT_NE(CheckSoundMem(FrontEndState.titleMusic), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, MenuWalkTest,
    ::testing::Values(
        WalkCase{"DefaultsWithX", ChordsToScreen("started"), {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        WalkCase{"DefaultsWithReturn", Repeat(Return, 7), {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        // Time attack on the expert course driven in reverse (C held at the confirmation), the
        // second track, the third dynamic car in its second colour, manual.
        WalkCase{"ExpertReverseDynamicManual",
                 {Return, Down, X, Right, Right, A, A, {KEY_INPUT_X, KEY_INPUT_C}, Right, X, Right, Right, X, Right, X,
                  Right, X},
                 {1, 5, 2, 1, 2, 2, 0, 1, 1}},
        // Every cursor stops at its first entry; C pressed before the confirmation is not held.
        WalkCase{"CursorsStopAtTheStart",
                 {Return, Up, X, Left, {KEY_INPUT_C}, X, Left, Left, X, Left, X, Left, X, Right, Left, X},
                 {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        // Seven presses of A bring the music back to the course's default.
        WalkCase{"MusicWrapsAfterTheSixthTrack", Join({Return, X, Right}, Join(Repeat(A, 7), Repeat(X, 5))),
                 {0, 1, 0, 1, 1, 0, 0, 0, 0}},
        // Right and Left together on the transmission screen choose automatic.
        WalkCase{"LeftWinsOnTheTransmissionScreen",
                 Join(ChordsToScreen("transmission"), {Right, {KEY_INPUT_LEFT, KEY_INPUT_RIGHT}, X}),
                 {0, 0, 0, 1, 1, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BackCase {
  const char* from;
  std::vector<KeyChord> extra;  // chords on that screen before Z
  const char* to;
  RaceSettingsRecord expected;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.from; }

class MenuBackTest : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

// Z goes back one screen and resets what that step resets; the rest of the choices stay.
TEST_P(MenuBackTest, ZGoesBackOneScreen) {
  const BackCase& c = GetParam();
  StartMenu();
  PressAndSettle(Join(Join(ChordsToScreen(c.from), c.extra), {Z}));
  EXPECT_EQ(CurrentScreen(), c.to);
  EXPECT_EQ(RaceSettings.course, c.expected.course);
  EXPECT_EQ(RaceSettings.handlingType, c.expected.handlingType);
  EXPECT_EQ(RaceSettings.carSlot, c.expected.carSlot);
  EXPECT_EQ(RaceSettings.colour, c.expected.colour);
  EXPECT_EQ(RaceSettings.transmission, c.expected.transmission);
  EXPECT_EQ(RaceSettings.musicChoice, c.expected.musicChoice);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MenuBackTest,
    ::testing::Values(BackCase{"title", {}, "title", {0, 0, 0, 1, 1, 0, 0, 0, 0}},
                      BackCase{"mode", {Down}, "title", {1, 0, 0, 1, 1, 0, 0, 0, 0}},
                      BackCase{"course", {Right, A}, "mode", {0, 0, 1, 1, 1, 0, 0, 0, 0}},
                      BackCase{"type", {Left}, "course", {0, 0, 0, 1, 1, 0, 0, 0, 0}},
                      BackCase{"car", {Right}, "type", {0, 0, 0, 1, 1, 0, 0, 0, 0}},
                      BackCase{"colour", {Right}, "car", {0, 0, 0, 1, 1, 0, 0, 0, 0}},
                      BackCase{"transmission", {Right}, "colour", {0, 0, 0, 1, 1, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.from); });

TEST_F(MenuTest, BackFromTheCourseScreenAfterAReverseChoiceStartsAtBeginnerAgain) {
  StartMenu();
  PressAndSettle({Return, X, Right, {KEY_INPUT_X, KEY_INPUT_C}});
  EXPECT_EQ(RaceSettings.course, 4);
  PressAndSettle({Z});
  EXPECT_EQ(CurrentScreen(), "course");
  EXPECT_EQ(RaceSettings.course, 0);
  EXPECT_EQ(FrontEndState.courseScroll, 0);
}

// C counts as held at the confirmation however long it has been down; let go before, it counts
// for nothing.
TEST_F(MenuTest, TheReverseCourseIsTakenWithCHeldAtTheConfirmation) {
  const KeyChord C = {KEY_INPUT_C};
  const KeyChord CWithX = {KEY_INPUT_C, KEY_INPUT_X};
  const KeyChord None = {};
  // From the settled mode screen to the settled advance course, nothing else down.
  const std::vector<KeyChord> toAdvance = Join(Join({X}, Repeat(None, 20)), Join({Right}, Repeat(None, 20)));
  struct Case {
    const char* name;
    std::vector<KeyChord> frames;  // one chord a frame from the settled mode screen
    int course;
  };
  const Case cases[] = {
      {"C down in the frame of X", Join(toAdvance, {CWithX}), 4},
      {"C down frames before X and held through it", Join(toAdvance, Join(Repeat(C, 5), {CWithX})), 4},
      {"C held from the mode screen's confirmation on",
       Join(Join({CWithX}, Repeat(C, 20)), Join({{KEY_INPUT_C, KEY_INPUT_RIGHT}}, Join(Repeat(C, 20), {CWithX}))), 4},
      {"C let go the frame before X", Join(toAdvance, {C, C, C, None, X}), 1},
      {"C down only after X", Join(toAdvance, {X, C}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartMenu();
    PressAndSettle({Return});
    for (const KeyChord& chord : c.frames) RunMenuFrame(chord);
    EXPECT_EQ(CurrentScreen(), "type");
    EXPECT_EQ(RaceSettings.course, c.course);
  }
}

TEST_F(MenuTest, ExitEndsTheMenuFromTheModeScreenWithTheMusicStopped) {
  StartMenu();
  PressAndSettle({Return, Down, Down, Down, X});
  EXPECT_EQ(CurrentScreen(), "started");
  EXPECT_EQ(RaceSettings.mode, GAME_MODE_EXIT);
  EXPECT_EQ(FrontEndState.courseScreen, 0);
  EXPECT_EQ(CountKitCalls("PlaySoundMem"), 0);
}

// Escape belongs to the program frame; the menu does not read it.
TEST_F(MenuTest, EscapeDoesNothingInTheMenus) {
  StartMenu();
  for (const char* screen : {"title", "mode", "course", "car"}) {
    PressAndSettle(Join(ChordsToScreen(screen), {{KEY_INPUT_ESCAPE}}));
    EXPECT_EQ(CurrentScreen(), screen);
    StartMenu();
  }
}

TEST_F(MenuTest, AHeldConfirmationCountsOnceAndXWithReturnIsOnePress) {
  StartMenu();
  RunMenuFrame({KEY_INPUT_X, KEY_INPUT_RETURN});
  for (int n = 0; n < 30; ++n) RunMenuFrame({KEY_INPUT_X, KEY_INPUT_RETURN});
  EXPECT_EQ(CurrentScreen(), "mode");
}

// The mode panel opens over six frames; a confirmation before that is not taken.
// The mode panel opens over five frames; keys count from the sixth.
TEST_F(MenuTest, TheModeScreenTakesKeysOnlyOnceItsPanelIsOpen) {
  StartMenu();
  RunMenuFrame(Return);  // the mode screen's first frame
  RunIdleFrames(1);
  RunMenuFrame(Down);
  RunIdleFrames(1);
  RunMenuFrame(X);
  EXPECT_EQ(CurrentScreen(), "mode");
  EXPECT_EQ(FrontEndState.modePanelStep, 5);
  RunMenuFrame(Return);
  EXPECT_EQ(CurrentScreen(), "course");
  EXPECT_EQ(RaceSettings.mode, GAME_MODE_VS_BATTLE);
}

TEST_F(MenuTest, ConfirmationsWaitForEachScreenToSettle) {
  struct Wait {
    const char* screen;
    int framesIgnored;  // frames, from the screen's first, that take no confirmation
  };
  // The course screen takes a confirmation from its 17th frame, the type screen from its 5th, the
  // car screen from its 13th, the colour screen from its 10th and the transmission screen from its 8th.
  for (const Wait& w : {Wait{"course", 16}, Wait{"type", 4}, Wait{"car", 12}, Wait{"colour", 9},
                        Wait{"transmission", 7}}) {
    StartMenu();
    auto chords = ChordsToScreen(w.screen);
    chords.pop_back();
    PressAndSettle(chords);
    RunMenuFrame(X);  // the screen's first frame
    ASSERT_EQ(CurrentScreen(), w.screen);
    // A fresh confirmation in every frame: Return and X by turns.
    for (int frame = 2; frame <= w.framesIgnored; ++frame) RunMenuFrame(frame % 2 == 0 ? Return : X);
    EXPECT_EQ(CurrentScreen(), w.screen) << w.screen;
    RunMenuFrame(w.framesIgnored % 2 == 0 ? X : Return);
    EXPECT_NE(CurrentScreen(), w.screen) << w.screen;
  }
}

struct UnlockCase {
  const char* name;
  void (*adjustSave)();
  std::vector<KeyChord> chords;  // from the title screen
  int RaceSettingsRecord::*field;
  int expected;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class UnlockTest : public MenuTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, CursorsStopAtTheUnlockedLimits) {
  const UnlockCase& c = GetParam();
  StartMenu(c.adjustSave);
  PressAndSettle(c.chords);
  EXPECT_EQ(RaceSettings.*(c.field), c.expected);
}

void UnlockEverything() {
  SaveData.mildCarLimit = 4;
  SaveData.dynamicCarLimit = 5;
  SaveData.colourLimit = 9;
  SaveData.tunedUnlocked = 1;
  SaveData.comLevel = 6;
}

// Limits beyond the lists, as an edited file may hold them.
void BeyondTheLists() {
  SaveData.mildCarLimit = 9;
  SaveData.dynamicCarLimit = 8;
  SaveData.colourLimit = 12;
}

const std::vector<KeyChord> ToCars = {Return, X, X};

INSTANTIATE_TEST_SUITE_P(
    Limits, UnlockTest,
    ::testing::Values(
        UnlockCase{"FreshMild", nullptr, Join(Join(ToCars, {Left, X}), Repeat(Right, 6)), &RaceSettingsRecord::carSlot,
                   3},
        UnlockCase{"FreshDynamic", nullptr, Join(Join(ToCars, {Right, X}), Repeat(Right, 6)),
                   &RaceSettingsRecord::carSlot, 3},
        UnlockCase{"FreshBalance", nullptr, Join(Join(ToCars, {X}), Repeat(Right, 8)), &RaceSettingsRecord::carSlot, 6},
        UnlockCase{"FreshColours", nullptr, Join(Repeat(X, 5), Repeat(Right, 5)), &RaceSettingsRecord::colour, 2},
        UnlockCase{"FreshTuned", nullptr, Join(Repeat(X, 4), {A}), &RaceSettingsRecord::tuned, 0},
        UnlockCase{"FreshComLevel", nullptr, {Return, X, Up, Up}, &RaceSettingsRecord::comLevel, 1},
        UnlockCase{"AllMild", UnlockEverything, Join(Join(ToCars, {Left, X}), Repeat(Right, 6)),
                   &RaceSettingsRecord::carSlot, 4},
        UnlockCase{"AllDynamic", UnlockEverything, Join(Join(ToCars, {Right, X}), Repeat(Right, 6)),
                   &RaceSettingsRecord::carSlot, 5},
        UnlockCase{"AllColours", UnlockEverything, Join(Repeat(X, 5), Repeat(Right, 11)), &RaceSettingsRecord::colour,
                   9},
        UnlockCase{"TunedOn", UnlockEverything, Join(Repeat(X, 4), {A}), &RaceSettingsRecord::tuned, 1},
        UnlockCase{"TunedToggles", UnlockEverything, Join(Repeat(X, 4), {A, A}), &RaceSettingsRecord::tuned, 0},
        UnlockCase{"TunedStaysAcrossCars", UnlockEverything, Join(Repeat(X, 4), {A, Right, Z, Right, X}),
                   &RaceSettingsRecord::tuned, 1},
        UnlockCase{"ComLevelStartsAtTheTop", UnlockEverything, {Return, X, Up}, &RaceSettingsRecord::comLevel, 6},
        UnlockCase{"ComLevelDownStopsAtOne", UnlockEverything, Join({Return, X}, Repeat(Down, 7)),
                   &RaceSettingsRecord::comLevel, 1},
        UnlockCase{"ComLevelUnchangedInTimeAttack", UnlockEverything, {Return, Down, X, Down, Down},
                   &RaceSettingsRecord::comLevel, 6},
        UnlockCase{"EditedMildLimitStaysInTheList", BeyondTheLists, Join(Join(ToCars, {Left, X}), Repeat(Right, 9)),
                   &RaceSettingsRecord::carSlot, 4},
        UnlockCase{"EditedDynamicLimitStaysInTheList", BeyondTheLists,
                   Join(Join(ToCars, {Right, X}), Repeat(Right, 9)), &RaceSettingsRecord::carSlot, 5},
        UnlockCase{"EditedColourLimitStaysInTheColours", BeyondTheLists, Join(Repeat(X, 5), Repeat(Right, 13)),
                   &RaceSettingsRecord::colour, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheUnlockHintsShowOnlyOnceUnlocked) {
  for (void (*adjust)() : {static_cast<void (*)()>(nullptr), &UnlockEverything}) {
    StartMenu(adjust);
    PressAndSettle(ChordsToScreen("colour"));
    const int shown = adjust ? 1 : 0;
    EXPECT_EQ(CountTextCalls("DrawFormatStringToHandle", "↑↓でCOM LEVEL変更") > 0, shown == 1);
    EXPECT_EQ(CountTextCalls("DrawFormatStringToHandle", "VEW CHANGEでTUNED切り替え") > 0, shown == 1);
    // The colour screen shows the number of colours unlocked after the slash.
    EXPECT_GT(CountTextCalls("DrawFormatStringToHandle", adjust ? "10" : "3"), 0);
  }
}

TEST_F(MenuTest, TheMusicPlaysFromTheCourseScreenUntilTheRaceStarts) {
  StartMenu();
  PressAndSettle({Return, X});
  EXPECT_EQ(CheckSoundMem(FrontEndState.titleMusic), 1);
  EXPECT_EQ(CountKitCalls("PlaySoundMem"), 1);
  PressAndSettle({X, X});
  EXPECT_EQ(CheckSoundMem(FrontEndState.titleMusic), 1);
  EXPECT_EQ(CountKitCalls("PlaySoundMem"), 1);
  // Back to the mode screen stops it; the course screen starts it again.
  PressAndSettle({Z, Z, Z});
  EXPECT_EQ(CurrentScreen(), "mode");
  EXPECT_EQ(CheckSoundMem(FrontEndState.titleMusic), 0);
  PressAndSettle({X});
  EXPECT_EQ(CheckSoundMem(FrontEndState.titleMusic), 1);
  EXPECT_EQ(CountKitCalls("PlaySoundMem"), 2);
}

TEST_F(MenuTest, TheHelpTickerScrollsOnEveryScreenAfterTheModeScreen) {
  const std::string ticker = "X = アクセル Z = ブレーキ A = ビューチェンジ ←,→ = ステアリング ↑,↓ = ギアダウン、アップ";
  StartMenu();
  PressAndSettle({Return});
  EXPECT_EQ(CountTextCalls("DrawFormatString", ticker), 0);
  EXPECT_EQ(FrontEndState.tickerX, 640);

  RunMenuFrame(X);
  RunIdleFrames(9);
  EXPECT_EQ(CountTextCalls("DrawFormatString", ticker), 10);
  EXPECT_EQ(FrontEndState.tickerX, 630);
  const kit::KitCall& last = [] {
    const auto& calls = HeadlessCalls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->op == "DrawFormatString") return *it;
    }
    return calls.front();
  }();
  EXPECT_EQ(last.i[0], 631);
  EXPECT_EQ(last.i[1], 460);
  EXPECT_EQ(last.colour, GetColor(255, 255, 255));

  // The ticker keeps its place from screen to screen and comes back in from the right.
  PressAndSettle({X, X});
  EXPECT_EQ(FrontEndState.tickerX, 630 - 2 - 2 * 70);
  FrontEndState.tickerX = -789;
  RunIdleFrames(2);
  EXPECT_EQ(FrontEndState.tickerX, 659);
}

}  // namespace
