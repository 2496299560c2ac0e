/*
 * Tests for the race HUD. Each test sets up a race with LoadRace(mode, course), writes the shared
 * race globals (RaceState, PlayerLap, RaceClock, CarSpec, DriveState, RivalCar, SaveData), calls
 * DrawRaceHud, and compares the texts and images the headless kit recorded through DrawnTexts and
 * DrawnImages. Animation tests call DrawRaceHud once per frame and clear the recorded calls in
 * between. That way each frame's banner positions, which persist in HudAssets, can be read on
 * their own. Some checks also cover state the HUD writes back, such as starting the race-out or
 * clearing banner flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/frame_pacer.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_clocks.h"
#include "race/race_hud.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/car_catalogue.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"
#include "tests/race/hud_fixture.h"

namespace {

// Colour of every lap-counter text drawn at (20,25).
constexpr unsigned Orange = 0xFF7D37;

using RaceHudTest = HudTest;

// Exact match on string, position, colour and font, so the same string drawn elsewhere or in
// another colour does not count.
bool Drawn(const DrawnText& text) {
  const auto texts = DrawnTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Matches on position alone, so tests can prove that a spot was left empty whatever text might
// have gone there.
bool AnyTextAt(int x, int y) {
  for (const DrawnText& text : DrawnTexts()) {
    if (text.x == x && text.y == y) return true;
  }
  return false;
}

// Car 1 gives VELTRANE-X at x 550, and the rival's car 10 gives NIGHTMARE at x 530, matching the
// tables in the name test below.
TEST_F(RaceHudTest, ShowsTheWholeDisplayBeforeGo) {
  LoadRace(GAME_MODE_VS_BATTLE, 2);
  CarSpec.carId = 1;
  CarSpec.handlingType = RACE_HANDLING_DYNAMIC;
  RivalCar.entry = 16;  // car 10
  DriveState.gear = 1;
  DrawRaceHud();
  const int f12 = HudAssets.font12Edge, f26 = HudAssets.font26Edge, f40 = HudAssets.font40;
  const int edge = HudAssets.fontEdge;
  // Compared as a whole vector, so the draw order matters and any extra text fails. Course 2 shows
  // two bare lap labels, and "50" is the time budget shown before GO.
  const std::vector<DrawnText> expected = {
      {"FPS 0.0", 540, 0, White, f12},  // no full second of frames yet
      {"1", 594, 388, 0xFF6400, f40},
      {"   0", 530, 433, White, f40},
      {"AT", 559, 403, 0x00FFFF, DefaultFont},
      {"km", 615, 458, White, DefaultFont},
      {"L A P", 40, 10, LabelRed, f12},
      {"  ", 20, 25, Orange, f26},  // no lap yet: the 1 below stands in
      {"/", 50, 25, Orange, f26},
      {"2", 70, 25, Orange, f26},
      {" 1", 20, 25, Orange, f26},
      {"TOTAL", 20, 53, LabelRed, f12},
      {"SECTION", 20, 93, LabelRed, f12},
      {"00'00'000", 12, 71, White, edge},
      {"1", 12, 111, White, edge},
      {"2", 12, 131, White, edge},
      {"PLAYER", 540, 20, LabelRed, f12},
      {"RIVAL", 540, 60, LabelRed, f12},
      {"VELTRANE-X", 550, 40, White, f12},
      {"NIGHTMARE", 530, 80, White, f12},
      {"50", 300, 20, White, HudAssets.font40Edge},
  };
  EXPECT_EQ(DrawnTexts(), expected);
  // Both sliding banners wait off screen.
  const std::vector<DrawnImage> images = {
      {HudAssets.timeImage, -300, 100, 0, 145},
      {HudAssets.extensionImage, 640, 145, 1020, 190},
      {HudAssets.lapsToGoImage, 640, 145, 1020, 190},
  };
  EXPECT_EQ(DrawnImages(), images);
}

// The gear colour depends on the handling type: balance 0x64FF00, dynamic 0xFF6400, mild 0x0064FF,
// and type 3 draws no gear. Transmission 1 gives a yellow MT box, 0 a cyan AT box, and 2 no box.
TEST_F(RaceHudTest, DrivingTextsFollowTheCar) {
  const struct {
    int handlingType, transmission, lapCount;
    float kmh;
    unsigned gearColour;  // 0: no gear shown
    const char* kmhText;
    const char* box;      // nullptr: neither box
    unsigned boxColour;
    // Speeds are right-aligned in four characters, with 299.6 shown as 300 and 80.5 as 80.
    const char* lapText;
  } cases[] = {
      {RACE_HANDLING_BALANCE, 1, 1, 123.4f, 0x64FF00, " 123", "MT", 0xFFFF00, " 1"},
      {RACE_HANDLING_DYNAMIC, 0, 2, 80.5f, 0xFF6400, "  80", "AT", 0x00FFFF, " 2"},
      {RACE_HANDLING_MILD, 0, 3, 299.6f, 0x0064FF, " 300", "AT", 0x00FFFF, " 3"},
      {3, 2, 4, 7.0f, 0, "   7", nullptr, 0, " 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmhText);
    LoadRace(GAME_MODE_VS_BATTLE, 1);
    RaceState.raceRunning = 1;
    RaceState.raceOutPhase = 1;  // keeps the time left out of it
    CarSpec.handlingType = c.handlingType;
    DriveState.transmission = c.transmission;
    DriveState.gear = 4;
    DriveState.kmh = c.kmh;
    PlayerLap.lapCount = c.lapCount;
    DrawRaceHud();
    std::vector<DrawnText> expected;
    // Only the gear, speed, box and lap-number spots are kept from the frame, in draw order.
    if (c.gearColour != 0) expected.push_back({"4", 594, 388, c.gearColour, HudAssets.font40});
    expected.push_back({c.kmhText, 530, 433, White, HudAssets.font40});
    if (c.box) expected.push_back({c.box, 559, 403, c.boxColour, DefaultFont});
    // With a lap under way only the lap number is drawn at (20,25), unlike the blank-then-1 pair
    // before GO.
    expected.push_back({c.lapText, 20, 25, Orange, HudAssets.font26Edge});
    std::vector<DrawnText> drawn;
    for (const DrawnText& text : DrawnTexts()) {
      if (text.y == 388 || text.y == 433 || text.y == 403 || (text.x == 20 && text.y == 25)) drawn.push_back(text);
    }
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(RaceHudTest, TimeListLabelsBeforeGoFollowTheCourseGroup) {
  // The label count is the course's lap count. Courses three apart share a group, the same
  // grouping the start-list test derives from course % 3.
  const int labels[6] = {5, 4, 2, 5, 4, 2};
  for (int course = 0; course < 6; ++course) {
    LoadRace(GAME_MODE_TIME_ATTACK, course);
    DrawRaceHud();
    for (int lap = 1; lap <= 5; ++lap) {
      // Lap n's label sits at y 111 + 20(n-1), so lap 5 is at 191.
      EXPECT_EQ(Drawn({std::to_string(lap), 12, 111 + 20 * (lap - 1), White, HudAssets.fontEdge}), lap <= labels[course])
          << "course " << course << " lap " << lap;
    }
  }
}

// Time attack past the first crossing, with raceRunning left as LoadRace sets it and a race-out
// under way.
TEST_F(RaceHudTest, ARaceOutAfterTheFirstCrossingTakesTheTimeListAway) {
  LoadRace(GAME_MODE_TIME_ATTACK, 0);
  PlayerLap.lapCount = 2;
  RaceState.raceOutPhase = 1;
  DrawRaceHud();
  // Neither the total at (12,71) nor the first lap line at (12,111) is drawn, while the time left
  // still reads a red 0 at x 310.
  EXPECT_FALSE(AnyTextAt(12, 71));
  EXPECT_FALSE(AnyTextAt(12, 111));
  EXPECT_TRUE(Drawn({"0", 310, 20, Red, HudAssets.font40Edge}));
}

// The rate is 1000 divided by the average frame time, to one decimal. For example, 16 ms gives
// 62.5 and 16.666 ms gives 60.0. An average of 0 shows 0.0, and the line stays even after the race
// is over.
TEST_F(RaceHudTest, ShowsTheFrameRateOfTheLastFullSecondInEveryFrame) {
  const struct {
    double average;
    int raceOver;
    const char* text;
  } cases[] = {{0.0, 0, "FPS 0.0"}, {16.0, 0, "FPS 62.5"}, {16.666, 1, "FPS 60.0"}, {1000.0 / 3, 1, "FPS 3.0"}};
  for (const auto& c : cases) {
    LoadRace(GAME_MODE_VS_BATTLE, 0);
    FramePacer.averageFrameTime = c.average;
    RaceState.raceOver = c.raceOver;
    DrawRaceHud();
    // Stops the case before indexing an empty list.
    ASSERT_FALSE(DrawnTexts().empty());
    // Index 0 shows the frame rate is the first thing drawn.
    EXPECT_EQ(DrawnTexts()[0], (DrawnText{c.text, 540, 0, White, HudAssets.font12Edge}));
  }
}

TEST_F(RaceHudTest, NamesThePlayersAndTheComputersCarsInVsBattle) {
  const char* names[CarCount] = {"SPIRIT TypeR",  "VELTRANE-X",      "Supremacy",  "GT 340R",   "Evolution Ver7",
                                 "CREST TypeC",   "SPRINT-86",       "Moca",       "SPIRIT TypeS", "FUTURE-86 G Beta",
                                 "NIGHTMARE",     "GT 320R",         "Ilia spec-R", "Evolution Ver10", "S2",
                                 "Ilia spec-K",   "Extreme A",       "Actor"};
  // Each name's own x; the player's name is drawn at y 40 and the rival's at y 80.
  const int x[CarCount] = {520, 550, 530, 530, 510, 520, 530, 550, 520, 490, 530, 530, 520, 500, 560, 520, 520, 550};
  for (int carId = 0; carId < CarCount; ++carId) {
    LoadRace(GAME_MODE_VS_BATTLE, 0);
    CarSpec.carId = carId;
    // The rival is chosen through an entry into RivalCarOrder, not by car id, so the expected name
    // is looked up the same way below.
    RivalCar.entry = carId % RivalCarOrderCount;
    DrawRaceHud();
    EXPECT_TRUE(Drawn({names[carId], x[carId], 40, White, HudAssets.font12Edge})) << carId;
    const int rivalId = RivalCarOrder[carId % RivalCarOrderCount];
    EXPECT_TRUE(Drawn({names[rivalId], x[rivalId], 80, White, HudAssets.font12Edge})) << carId;
  }

  // Car id 18 with no rival entry leaves the RIVAL label in place but draws no name at the two x
  // positions most names use.
  LoadRace(GAME_MODE_VS_BATTLE, 0);
  CarSpec.carId = 18;
  RivalCar.entry = -1;
  DrawRaceHud();
  EXPECT_TRUE(Drawn({"RIVAL", 540, 60, LabelRed, HudAssets.font12Edge}));
  EXPECT_FALSE(AnyTextAt(520, 40) || AnyTextAt(550, 40) || AnyTextAt(520, 80) || AnyTextAt(550, 80));

  // Time attack draws none of the battle labels or names.
  LoadRace(GAME_MODE_TIME_ATTACK, 0);
  DrawRaceHud();
  const auto texts = TextsOnly();
  for (const char* text : {"PLAYER", "RIVAL", "SPIRIT TypeR"}) {
    EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

// Where the two images of the extension banner were drawn this frame: TIME's right edge, EXTENTION's left.
std::pair<int, int> ExtensionBannerPlace() {
  // -1 stays when an image was not drawn this frame.
  int right = -1, left = -1;
  for (const DrawnImage& image : DrawnImages()) {
    if (image.image == HudAssets.timeImage) right = image.x2;
    if (image.image == HudAssets.extensionImage) left = image.x1;
  }
  return {right, left};
}

// Traced edges of EXTENTION: it reaches 249 in frame 12 and creeps a pixel a frame to 201 in frame
// 60. It then goes 250, 300 and on to 600 in frame 68, while TIME's right edge goes 300, 250 and
// on to -50.
TEST_F(RaceHudTest, TheExtensionBannerSlidesInCreepsAndLeavesIn68Frames) {
  LoadRace(GAME_MODE_TIME_ATTACK, 0);
  RaceState.extensionBanner = 1;
  std::vector<std::pair<int, int>> places;
  int frames = 0;
  // The 200-frame cap ends the loop if the flag were never cleared.
  while (RaceState.extensionBanner != 0 && frames < 200) {
    // Clears the recorded calls so ExtensionBannerPlace sees only this frame's images.
    HeadlessClearCalls();
    DrawRaceHud();
    places.push_back(ExtensionBannerPlace());
    ++frames;
  }
  EXPECT_EQ(frames, 68);
  const struct {
    int frame;  // 1-based
    int right, left;
  } checkpoints[] = {
      {1, 0, 610},   {2, 0, 580},     {3, 30, 520},    // TIME follows once EXTENTION is at 560 or less
      {12, 301, 249},                                   // the last 30-pixel step and the first creep
      {13, 302, 248}, {60, 349, 201},
      {61, 300, 250},                                   // at 200 it turns and leaves at once
      {67, 0, 550},   {68, -50, 600},                    // drawn where it ended, then put back
  };
  for (const auto& c : checkpoints) {
    EXPECT_EQ(places[c.frame - 1], std::make_pair(c.right, c.left)) << "frame " << c.frame;
  }
  // After the last frame both positions are back at rest, ready for the next banner.
  EXPECT_EQ(HudAssets.timeImageRight, 0);
  EXPECT_EQ(HudAssets.extensionImageX, 640);
}

TEST_F(RaceHudTest, TheLapBannerFollowsTheExtensionBannerOutAndRestsAt650) {
  LoadRace(GAME_MODE_TIME_ATTACK, 0);
  // Lap 2 of course 0's five laps leaves 4 laps to go, the number checked below.
  PlayerLap.lapCount = 2;
  RaceState.extensionBanner = 1;
  RaceState.lapBanner = 1;
  int frame = 0;
  int startFrame = 0, numbers = 0;
  std::vector<int> places;
  // Runs until the lap banner has started and then cleared, capped at 300 frames.
  while (frame < 300 && (RaceState.lapBanner != 0 || startFrame == 0)) {
    HeadlessClearCalls();
    DrawRaceHud();
    ++frame;
    if (startFrame == 0 && RaceState.lapBanner >= 2) startFrame = frame;
    // The laps-to-go number is drawn at (150,130) in LabelRed.
    if (Drawn({"4", 150, 130, LabelRed, HudAssets.font60Edge})) ++numbers;
    for (const DrawnImage& image : DrawnImages()) {
      if (image.image == HudAssets.lapsToGoImage) places.push_back(image.x1);
    }
  }
  EXPECT_EQ(startFrame, 67);  // the one frame in which the extension banner leaves past 500
  EXPECT_EQ(frame - startFrame + 1, 70);
  EXPECT_EQ(numbers, 62);  // the laps still to go, shown while sliding in
  EXPECT_EQ(HudAssets.lapImageX, 650);
  // The laps-to-go image is drawn exactly once per frame, waiting or moving, so places[i] is frame
  // i+1.
  ASSERT_EQ(places.size(), static_cast<size_t>(frame));
  EXPECT_EQ(places[startFrame - 1], 610);
  EXPECT_EQ(places[startFrame + 11], 249);
  EXPECT_EQ(places[startFrame + 60], 250);
  EXPECT_EQ(places.back(), 650);

  // The final lap shows its own image and no number; the next banner starts from 650.
  PlayerLap.lapCount = 5;
  RaceState.lapBanner = 2;
  HeadlessClearCalls();
  DrawRaceHud();
  EXPECT_EQ(DrawnImages().back(), (DrawnImage{HudAssets.finalLapImage, 620, 145, 1000, 190}));
  EXPECT_FALSE(AnyTextAt(150, 130));
}

TEST_F(RaceHudTest, EndingBannersFollowTheModeAndThePhases) {
  enum Banner { NONE, FINISH, YOU_WIN, YOU_LOSE, TIME_IS_UP, GAME_OVER };
  const struct {
    const char* name;
    int mode, finishPhase, raceOutPhase, raceOver, lapCount, rivalLap;
    Banner banner;
  } cases[] = {
      {"time attack finish", GAME_MODE_TIME_ATTACK, 1, 0, 1, 6, 0, FINISH},
      {"vs battle finish", GAME_MODE_VS_BATTLE, 3, 0, 1, 6, 0, YOU_WIN},
      {"finish, closing", GAME_MODE_VS_BATTLE, 4, 0, 1, 7, 0, GAME_OVER},
      {"finish, closing out", GAME_MODE_TIME_ATTACK, 6, 0, 1, 6, 0, GAME_OVER},
      {"time up", GAME_MODE_TIME_ATTACK, 0, 1, 0, 3, 0, TIME_IS_UP},
      {"time up in vs battle", GAME_MODE_VS_BATTLE, 0, 3, 0, 3, 5, TIME_IS_UP},
      {"the computer car won", GAME_MODE_VS_BATTLE, 0, 2, 0, 3, 6, YOU_LOSE},
      {"the computer car won while the race is over", GAME_MODE_VS_BATTLE, 0, 3, 1, 3, 6, YOU_LOSE},
      {"race-out, closing", GAME_MODE_VS_BATTLE, 0, 4, 1, 3, 6, GAME_OVER},
      {"race-out, closing out", GAME_MODE_TIME_ATTACK, 0, 5, 1, 3, 0, GAME_OVER},
      {"racing", GAME_MODE_VS_BATTLE, 0, 0, 0, 5, 0, NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRace(c.mode, 0);
    RaceState.finishPhase = c.finishPhase;
    RaceState.raceOutPhase = c.raceOutPhase;
    RaceState.raceOver = c.raceOver;
    RaceState.bannerX = 250;
    PlayerLap.lapCount = c.lapCount;
    RivalCar.lap.lapCount = c.rivalLap;
    DrawRaceHud();
    const int images[] = {0, HudAssets.finishImage, HudAssets.youWinImage, HudAssets.youLoseImage,
                          HudAssets.timeIsUpImage, HudAssets.gameOverImage};
    std::vector<DrawnImage> banners;
    for (const DrawnImage& image : DrawnImages()) {
      // Ending banners are the only images drawn at y 200, spanning bannerX to bannerX + 380 and
      // down to 250.
      if (image.y1 == 200) banners.push_back(image);
    }
    std::vector<DrawnImage> expected;
    if (c.banner != NONE) expected.push_back({images[c.banner], 250, 200, 630, 250});
    EXPECT_EQ(banners, expected);
    // The race display goes with the race: only the frame rate is left once it is over.
    EXPECT_EQ(AnyTextAt(40, 10), c.raceOver == 0);
  }
}

TEST_F(RaceHudTest, TimeListRunsTheCurrentLapAndKeepsTheCompletedOnes) {
  const struct {
    const char* name;
    int lapCount;
    std::vector<std::string> lines;
  } cases[] = {
      // A standing start before the first crossing: the first lap's sections already run.
      {"before the first crossing", 0, {"01'47'734", "1 01'15'500", "2", "3", "4"}},
      {"first lap", 1, {"01'47'734", "1 01'15'500", "2", "3", "4"}},
      {"second lap", 2, {"01'47'734", "1 01'15'500", "2", "3", "4", "2 00'32'234"}},
      {"final lap", 4, {"01'47'734", "1 01'15'500", "2", "3", "4", "2 00'32'234", "3 00'00'000", "4 00'00'001"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Course 4 has four laps of three sections, so laps use slots 0-2, 3-5, 6-8 and 9-11.
    LoadRace(GAME_MODE_TIME_ATTACK, 4);  // advance: three sections a lap
    RaceState.raceRunning = 1;
    RaceState.raceOutPhase = 1;
    PlayerLap.lapCount = c.lapCount;
    RaceClock.totalTime = 107734;
    // Worked sums: lap 1 is 30000+25000+20500 = 75500 ms, shown as 01'15'500. Lap 2 is
    // 31000+1234+0 = 32234 ms, lap 3 sums to 0 and lap 4 to 1. A total of 107734 ms shows as
    // 01'47'734.
    const int slots[12] = {30000, 25000, 20500, 31000, 1234, 0, 0, 0, 0, 0, 1, 0};
    std::copy(slots, slots + 12, RaceClock.sectionTimes);
    DrawRaceHud();
    std::vector<std::string> lines;
    for (const DrawnText& text : DrawnTexts()) {
      // Only the time list is drawn at x 12, so these are its lines in order. The bare labels come
      // first, then each lap up to the current one is drawn again with its time.
      if (text.x != 12) continue;
      lines.push_back(text.text);
      EXPECT_EQ(text.font, HudAssets.fontEdge);
      EXPECT_EQ(text.colour, White);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// The difference sums the player's first n section slots, minus the record's, where n =
// (lapCount-1)·5 + sector. For lap 2, sector 1: 150000+5000 − 120000 = +35000 ms. Faster is a red
// full-width minus, and zero or slower is a white plus. Dashes show while no section is done.
TEST_F(RaceHudTest, TimeAttackShowsTheRecordAndTheDifferenceAtTheLastCheckpoint) {
  const struct {
    int lapCount, sector;
    int slots[6];
    DrawnText difference;
  } cases[] = {
      {0, 0, {}, {"±--'--'---", 510, 80, White, 0}},
      {1, 0, {500}, {"±--'--'---", 510, 80, White, 0}},
      {1, 1, {19000}, {"－00'01'000", 510, 80, Red, 0}},
      {1, 2, {19000, 22500}, {"＋00'01'500", 510, 80, White, 0}},
      {1, 3, {19000, 22500, 18500}, {"＋00'00'000", 510, 80, White, 0}},  // at the record's pace
      {2, 0, {1000, 2000, 3000, 4000, 5000, 99999}, {"－01'25'000", 510, 80, Red, 0}},
      {2, 1, {30000, 30000, 30000, 30000, 30000, 5000}, {"＋00'35'000", 510, 80, White, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difference.text);
    LoadRace(GAME_MODE_TIME_ATTACK, 2);  // expert: five sections a lap
    CourseRecord& record = SaveData.courseRecords[2];
    // 901234 ms is 15 minutes 1.234 s, drawn as 15'01'234.
    record.bestTotal = 901234;
    for (int& slot : record.sectionTimes) slot = 20000;
    RaceState.raceRunning = 1;
    RaceState.raceOutPhase = 1;
    PlayerLap.lapCount = c.lapCount;
    PlayerLap.sector = c.sector;
    std::copy(c.slots, c.slots + 6, RaceClock.sectionTimes);
    DrawRaceHud();
    const int f12 = HudAssets.font12Edge, edge = HudAssets.fontEdge;
    DrawnText difference = c.difference;
    difference.font = edge;
    const std::vector<DrawnText> expected = {
        {"TOP TIME", 540, 20, LabelRed, f12},
        {"15'01'234", 525, 40, White, edge},
        {"DIFFERENCE", 525, 60, LabelRed, f12},
        difference,
    };
    std::vector<DrawnText> drawn;
    for (const DrawnText& text : DrawnTexts()) {
      // Keeps only the record panel on the right between y 20 and 80.
      if (text.x >= 510 && text.y >= 20 && text.y <= 80) drawn.push_back(text);
    }
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(RaceHudTest, TheRunningDifferenceSumsNoSlotPastTheCoursesLaps) {
  // Every section a second faster than the record's; the two slots past the laps of the beginner
  // and expert groups (10 of 12) hold a minute slower, which must never count.
  const struct {
    int course, lapCount, sector;
    const char* difference;
  } cases[] = {
      {2, 2, 4, "－00'09'000"},   // expert: the ninth of ten sections
      {2, 2, 5, "－00'10'000"},   // a sector at the slot count
      {2, 2, 7, "－00'10'000"},   // past it
      {5, 2, 6, "－00'10'000"},
      {0, 5, 1, "－00'09'000"},   // beginner: two sections a lap
      {0, 5, 2, "－00'10'000"},
      {3, 5, 4, "－00'10'000"},
      {1, 4, 3, "－00'12'000"},   // advance: all twelve slots are its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << ", lap " << c.lapCount << ", sector " << c.sector);
    LoadRace(GAME_MODE_TIME_ATTACK, c.course);
    for (int& slot : SaveData.courseRecords[c.course].sectionTimes) slot = 20000;
    for (int slot = 0; slot < 12; ++slot) RaceClock.sectionTimes[slot] = slot < 10 ? 19000 : 80000;
    // In the advance group all twelve slots are real sections, so the last two get the same
    // second-faster time.
    if (c.course % 3 == 1) RaceClock.sectionTimes[10] = RaceClock.sectionTimes[11] = 19000;
    RaceState.raceRunning = 1;
    PlayerLap.lapCount = c.lapCount;
    PlayerLap.sector = c.sector;
    DrawRaceHud();
    EXPECT_TRUE(Drawn({c.difference, 510, 80, Red, HudAssets.fontEdge}));
  }
}

TEST_F(RaceHudTest, TheStartOfRaceTimeListStandsUntilTheFirstCrossingEvenAfterTimeIsUp) {
  const struct {
    const char* name;
    int course, lapCount, raceRunning, raceOutPhase;
    bool startList;  // "00'00'000" and the bare lap labels
  } cases[] = {
      {"before GO", 0, 0, 0, 0, true},
      {"time up before the first crossing", 0, 0, 0, 1, true},
      {"time up before the first crossing, expert", 2, 0, 0, 2, true},
      {"time up on the first lap", 1, 1, 0, 1, false},
      {"time up later", 0, 3, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRace(GAME_MODE_TIME_ATTACK, c.course);
    PlayerLap.lapCount = c.lapCount;
    RaceState.raceRunning = c.raceRunning;
    RaceState.raceOutPhase = c.raceOutPhase;
    RaceClock.totalTime = 50000;
    DrawRaceHud();
    EXPECT_EQ(Drawn({"00'00'000", 12, 71, White, HudAssets.fontEdge}), c.startList);
    // Laps per course group, the same counts the lap labels use.
    const int laps = c.course % 3 == 0 ? 5 : c.course % 3 == 1 ? 4 : 2;
    for (int lap = 1; lap <= 5; ++lap) {
      EXPECT_EQ(Drawn({std::to_string(lap), 12, 111 + 20 * (lap - 1), White, HudAssets.fontEdge}),
                c.startList && lap <= laps)
          << "lap " << lap;
    }
  }
}

// The time left is 50 seconds minus the elapsed time, rounded up to whole seconds. For example,
// 40999 ms elapsed leaves 9001 ms, shown as a white 10 at x 300. 41000 leaves 9000, shown as a red
// 9 at x 310. It never goes below 0.
TEST_F(RaceHudTest, TimeLeftIsTheBudgetBeforeGoCountsDownAndStaysAtZeroThroughTheRaceOut) {
  const struct {
    int raceRunning, raceOutPhase, elapsed;
    DrawnText expected;
    int raceOutAfter;
  } cases[] = {
      {0, 0, 99999, {"50", 300, 20, White, 0}, 0},  // before GO the clock means nothing
      {1, 0, 0, {"50", 300, 20, White, 0}, 0},
      {1, 0, 40999, {"10", 300, 20, White, 0}, 0},
      {1, 0, 41000, {"9", 310, 20, Red, 0}, 0},
      {1, 0, 49999, {"1", 310, 20, Red, 0}, 0},
      {1, 0, 50000, {"0", 310, 20, Red, 0}, 1},  // time up: the race-out starts in this frame
      {1, 0, 58000, {"0", 310, 20, Red, 0}, 1},  // a stall past the end still shows 0
      {0, 1, 0, {"0", 310, 20, Red, 0}, 1},
      {0, 3, 20000, {"0", 310, 20, Red, 0}, 3},  // also when the computer car's finish began it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raceRunning << " " << c.raceOutPhase << " " << c.elapsed);
    LoadRace(GAME_MODE_VS_BATTLE, 1);
    RaceState.raceRunning = c.raceRunning;
    RaceState.raceOutPhase = c.raceOutPhase;
    RaceClock.elapsed = c.elapsed;
    DrawRaceHud();
    std::vector<DrawnText> atTimeLeft;
    for (const DrawnText& text : DrawnTexts()) {
      if (text.y == 20 && (text.x == 300 || text.x == 310)) atTimeLeft.push_back(text);
    }
    DrawnText expected = c.expected;
    expected.font = HudAssets.font40Edge;
    EXPECT_EQ(atTimeLeft, std::vector<DrawnText>{expected});
    // Reaching 0 while running is where the HUD itself starts the race-out. An existing phase such
    // as 3 is left as it is.
    EXPECT_EQ(RaceState.raceOutPhase, c.raceOutAfter);
  }
}

}  // namespace
