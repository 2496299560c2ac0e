/*
 * Drives DrawRaceHud through the finish sequence and checks the result panel it draws. It covers
 * the banner, the panel images and texts that appear at fixed times after the finish, the
 * time-attack comparison against the course record, hiding by Z, the saved or not-saved line, and
 * the unlock message at closing. Finish loads a race and sets the finish state, which each case
 * then adjusts. PanelTexts strips the frame-rate line so expectations list only panel texts. Two
 * tests load or write a real save file inside a fresh temporary folder made the current directory,
 * restoring the directory before removing the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "race/course_setup.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/race_clocks.h"
#include "race/race_endings.h"
#include "race/race_hud.h"
#include "race/race_state.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"
#include "tests/race/hud_fixture.h"

namespace {

// Every case calls Finish again before drawing, so each one starts from a freshly loaded race.
class ResultPanelTest : public HudTest {
 protected:
  // The player has finished on that course and the finish sequence is at that phase and time.
  static void Finish(int mode, int course, int phase, int sinceFinish) {
    LoadRace(mode, course);
    // One more than the course's laps marks the player's finishing crossing as already counted.
    PlayerLap.lapCount = CourseInfo.laps + 1;
    RaceState.raceOver = 1;
    RaceState.finishPhase = phase;
    // This is the banner's left edge; the expected banner images span 640 to 1020, a width of 380.
    RaceState.bannerX = 640;
    RaceClock.sinceFinish = sinceFinish;
    // At 2000 the saved message is already over, as the saved-message test shows, so it stays out
    // of the other tests' panel texts.
    RaceClock.sinceClosing = 2000;
  }

  // The texts under the frame rate.
  static std::vector<DrawnText> PanelTexts() {
    std::vector<DrawnText> texts = DrawnTexts();
    // The frame-rate line is dropped only when it is the first text.
    if (!texts.empty() && texts[0].text.rfind("FPS", 0) == 0) texts.erase(texts.begin());
    return texts;
  }
};

TEST_F(ResultPanelTest, VsBattlePanelBuildsUpWithTheTimeSinceTheFinish) {
  // Each item waits until sinceFinish is strictly past its threshold: the panel images after 5900,
  // YOU WIN! after 6000, the wins label after 6500, the count after 8000, the total after 8500 and
  // the prompt after 9500, so 9500 itself still shows four texts.
  const struct {
    int sinceFinish;
    bool panel;
    size_t texts;
  } cases[] = {
      {5900, false, 0}, {5901, true, 0}, {6001, true, 1}, {6501, true, 2},
      {8001, true, 3},  {8501, true, 4}, {9500, true, 4}, {9501, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sinceFinish);
    Finish(GAME_MODE_VS_BATTLE, 1, 3, c.sinceFinish);
    SaveData.winCount = 7;
    // 62003 ms formats as minutes, seconds and milliseconds: 01'02'003.
    RaceClock.totalTime = 62003;
    DrawRaceHud();
    std::vector<DrawnImage> expectedImages = {{HudAssets.youWinImage, 640, 200, 1020, 250}};
    if (c.panel) {
      expectedImages.push_back({HudAssets.resultBackImage, 140, 80, 500, 340});
      expectedImages.push_back({HudAssets.resultImage, 140, 80, 500, 130});
    }
    EXPECT_EQ(DrawnImages(), expectedImages);
    const std::vector<DrawnText> all = {
        {"YOU WIN!", 260, 140, LabelRed, HudAssets.font26Edge},
        {"総勝利数", 200, 200, LabelRed, HudAssets.fontEdge},
        {"  8 勝", 290, 180, LabelRed, HudAssets.font40Edge},  // this race's win counted in
        {"TOTAL 01'02'003", 250, 240, White, DefaultFont},
        {"X = 進む", 290, 320, White, DefaultFont},
    };
    EXPECT_EQ(PanelTexts(), std::vector<DrawnText>(all.begin(), all.begin() + c.texts));
  }
}

TEST_F(ResultPanelTest, EachItemWaitsUntilTheClockIsPastItsThreshold) {
  // With three sections of 19000 a lap, LAP1 is 57000 against the record's 60000, so −3000. The
  // total of 190000 against 200000 is −10000 and a new record.
  const std::vector<std::string> win = {"YOU WIN!", "総勝利数", "  8 勝", "TOTAL 03'10'000"};
  const std::vector<std::string> attack = {"NEW RECORD!!", "TOTAL 03'10'000", "[－00'10'000]", "LAP1 00'57'000",
                                           "[－00'03'000]"};
  // Equal to a threshold is never enough, so 6500 still shows one VS item. In time attack the
  // first three items share one threshold, and LAP1 with its difference first appears past 6200.
  const struct {
    int mode, sinceFinish;
    size_t texts;  // how many of the mode's list, in order
  } cases[] = {
      {GAME_MODE_VS_BATTLE, 6499, 1},   {GAME_MODE_VS_BATTLE, 6500, 1},   {GAME_MODE_VS_BATTLE, 6501, 2},
      {GAME_MODE_VS_BATTLE, 7999, 2},   {GAME_MODE_VS_BATTLE, 8000, 2},   {GAME_MODE_VS_BATTLE, 8001, 3},
      {GAME_MODE_VS_BATTLE, 8499, 3},   {GAME_MODE_VS_BATTLE, 8500, 3},   {GAME_MODE_VS_BATTLE, 8501, 4},
      {GAME_MODE_TIME_ATTACK, 6199, 3}, {GAME_MODE_TIME_ATTACK, 6200, 3}, {GAME_MODE_TIME_ATTACK, 6201, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.sinceFinish);
    Finish(c.mode, 1, 3, c.sinceFinish);  // advance: three sections a lap
    SaveData.winCount = 7;
    CourseRecord& record = SaveData.courseRecords[1];
    record.bestTotal = 200000;
    for (int& slot : record.sectionTimes) slot = 20000;
    for (int& slot : RaceClock.sectionTimes) slot = 19000;
    RaceClock.totalTime = 190000;
    DrawRaceHud();
    const std::vector<std::string>& all = c.mode == GAME_MODE_VS_BATTLE ? win : attack;
    std::vector<std::string> drawn;
    for (const DrawnText& text : PanelTexts()) drawn.push_back(text.text);
    EXPECT_EQ(drawn, std::vector<std::string>(all.begin(), all.begin() + c.texts));
  }
}

TEST_F(ResultPanelTest, TimeAttackPanelListsTheLapsOfTheCourseAgainstTheRecord) {
  Finish(GAME_MODE_TIME_ATTACK, 3, 3, 9600);  // beginner reverse: five laps of two sections
  CourseRecord& record = SaveData.courseRecords[3];
  record.bestTotal = 300000;
  const int recordSlots[10] = {30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000};
  std::copy(recordSlots, recordSlots + 10, record.sectionTimes);
  // Pairs of slots make the laps: 29000+30000 = 59000 against 60000 is −1000 in red, 31000+30000 =
  // 61000 is +1000 in white, 30000+30000 is +0 and still white, 25000+25000 = 50000 is −10000, and
  // 60000+1500 = 61500 is +1500.
  const int slots[10] = {29000, 30000, 31000, 30000, 30000, 30000, 25000, 25000, 60000, 1500};
  std::copy(slots, slots + 10, RaceClock.sectionTimes);
  // 291500 is the sum of the slots and 8500 under the 300000 record, hence NEW RECORD!! and a red
  // −00'08'500.
  RaceClock.totalTime = 291500;
  DrawRaceHud();
  const int edge = HudAssets.fontEdge;
  const std::vector<DrawnText> expected = {
      {"NEW RECORD!!", 280, 140, Red, DefaultFont},
      {"TOTAL 04'51'500", 180, 160, White, DefaultFont},
      {"[－00'08'500]", 330, 160, Red, edge},
      {"LAP1 00'59'000", 180, 200, White, DefaultFont},
      {"[－00'01'000]", 330, 200, Red, edge},
      {"LAP2 01'01'000", 180, 220, White, DefaultFont},
      {"[＋00'01'000]", 330, 220, White, edge},
      {"LAP3 01'00'000", 180, 240, White, DefaultFont},
      {"[＋00'00'000]", 330, 240, White, edge},
      {"LAP4 00'50'000", 180, 260, White, DefaultFont},
      {"[－00'10'000]", 330, 260, Red, edge},
      {"LAP5 01'01'500", 180, 280, White, DefaultFont},
      {"[＋00'01'500]", 330, 280, White, edge},
      {"X = 進む", 290, 320, White, DefaultFont},
  };
  EXPECT_EQ(PanelTexts(), expected);
  // Time attack's banner is the finish image, in the place VS battle uses for its win image.
  EXPECT_EQ(DrawnImages()[0], (DrawnImage{HudAssets.finishImage, 640, 200, 1020, 250}));
}

TEST_F(ResultPanelTest, TimeAttackLapLinesComeEvery200MsUpToTheCoursesLaps) {
  // LAP n appears once sinceFinish is past 6000 + 200 n, but never beyond the course's own laps.
  // At 6801 there are four lines, at 7000 still four, and at 7001 course 3 shows its fifth.
  // Courses 2 and 5 stop at two and course 4 at four. TOTAL needs only more than 6000.
  const struct {
    int course, sinceFinish;
    std::vector<std::string> laps;
  } cases[] = {
      {0, 6000, {}},
      {0, 6001, {}},
      {0, 6201, {"LAP1"}},
      {1, 6801, {"LAP1", "LAP2", "LAP3", "LAP4"}},
      {4, 9000, {"LAP1", "LAP2", "LAP3", "LAP4"}},
      {0, 7000, {"LAP1", "LAP2", "LAP3", "LAP4"}},
      {3, 7001, {"LAP1", "LAP2", "LAP3", "LAP4", "LAP5"}},
      {2, 9000, {"LAP1", "LAP2"}},
      {5, 9000, {"LAP1", "LAP2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << " at " << c.sinceFinish);
    Finish(GAME_MODE_TIME_ATTACK, c.course, 3, c.sinceFinish);
    DrawRaceHud();
    std::vector<std::string> laps;
    bool total = false;
    for (const DrawnText& text : PanelTexts()) {
      // Only the first four characters are kept, so the lap times themselves do not enter the
      // comparison.
      if (text.text.rfind("LAP", 0) == 0) laps.push_back(text.text.substr(0, 4));
      if (text.text.rfind("TOTAL", 0) == 0) total = true;
    }
    EXPECT_EQ(laps, c.laps);
    EXPECT_EQ(total, c.sinceFinish > 6000);
  }
}

TEST_F(ResultPanelTest, ATotalEqualToTheRecordIsNoNewRecord) {
  Finish(GAME_MODE_TIME_ATTACK, 2, 3, 6100);
  SaveData.courseRecords[2].bestTotal = 123456;
  RaceClock.totalTime = 123456;
  // A total equal to the record gets no NEW RECORD!! line and a white ＋00'00'000. 123456 ms
  // formats as 02'03'456, and at 6100 no lap line is due yet.
  DrawRaceHud();
  const std::vector<DrawnText> expected = {
      {"TOTAL 02'03'456", 180, 160, White, DefaultFont},
      {"[＋00'00'000]", 330, 160, White, HudAssets.fontEdge},
  };
  EXPECT_EQ(PanelTexts(), expected);
}

TEST_F(ResultPanelTest, HoldingZHidesThePanelAndThePromptButNotTheBanner) {
  for (int mode : {GAME_MODE_VS_BATTLE, GAME_MODE_TIME_ATTACK}) {
    Finish(mode, 0, 3, 9600);
    HoldKey(KEY_INPUT_Z, 30);
    DrawRaceHud();
    EXPECT_TRUE(PanelTexts().empty());
    // With Z held only the banner image remains; its y1 of 200 identifies it.
    ASSERT_EQ(DrawnImages().size(), 1u);
    EXPECT_EQ(DrawnImages()[0].y1, 200);

    HoldKey(KEY_INPUT_Z, 0);
    // Clears the recorded draw calls so the counts below come from the second draw alone.
    HeadlessClearCalls();
    DrawRaceHud();
    EXPECT_EQ(DrawnImages().size(), 3u);
    EXPECT_EQ(PanelTexts().back().text, "X = 進む");
  }
}

// A save file edited to the top of every word, loaded as the game loads it.
void LoadSaveAtTheTopOfEveryWord() {
  // The starting directory is kept so it can be restored. The save file is opened through the
  // relative SaveFileName, so the load reads from whatever folder is current.
  const std::filesystem::path home = std::filesystem::current_path();
  std::string folder = (std::filesystem::temp_directory_path() / "veltrane-hud-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX in place, which is why the path is held in a writable
  // string.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::filesystem::current_path(folder);
  std::FILE* file = std::fopen(SaveFileName, "wb");
  // Writes 77 words, each given the same four bytes.
  for (int word = 0; word < 77; ++word) std::fwrite("\xff\xff\xff\x7f", 1, 4, file);
  std::fclose(file);
  // Whatever the load reports on stderr is captured and dropped.
  testing::internal::CaptureStderr();
  LoadSaveData();
  testing::internal::GetCapturedStderr();
  std::filesystem::current_path(home);
  std::filesystem::remove_all(folder);
}

// The wins count and the lap sums of an edited file stay inside their ranges: the count shows at
// its top, the records as fresh ones.
TEST_F(ResultPanelTest, AnEditedSaveAtTheTopOfEveryWordShowsBoundedCountsAndTimes) {
  LoadSaveAtTheTopOfEveryWord();
  Finish(GAME_MODE_VS_BATTLE, 1, 3, 9600);
  DrawRaceHud();
  EXPECT_EQ(PanelTexts()[2], (DrawnText{"999999 勝", 290, 180, LabelRed, HudAssets.font40Edge}));

  Finish(GAME_MODE_TIME_ATTACK, 1, 3, 9600);  // advance: four laps of three sections
  // Each lap is 3 × 50000 = 150000 and the total is 600000. So −02'30'000 on LAP1 implies a record
  // lap of 300000, and −10'00'000 implies a record total of 1200000.
  for (int slot = 0; slot < 12; ++slot) RaceClock.sectionTimes[slot] = 50000;
  RaceClock.totalTime = 600000;
  DrawRaceHud();
  const std::vector<DrawnText> texts = PanelTexts();
  // Stops the test before the indexed reads if fewer than five texts came out.
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[2].text, "[－10'00'000]");
  EXPECT_EQ(texts[4].text, "[－02'30'000]");

  // The running difference of the race display sums the record's sections too.
  Finish(GAME_MODE_TIME_ATTACK, 4, 0, 0);
  // Finish left a finished race; these lines make it a running one on sector 2 of lap 4, so
  // DrawRaceHud draws the race display. Its difference text at 510, 80 is searched among all drawn
  // texts.
  RaceState.raceOver = 0;
  RaceState.raceRunning = 1;
  PlayerLap.lapCount = 4;
  PlayerLap.sector = 2;
  for (int slot = 0; slot < 12; ++slot) RaceClock.sectionTimes[slot] = 50000;
  DrawRaceHud();
  const std::vector<DrawnText> race = DrawnTexts();
  EXPECT_NE(std::find(race.begin(), race.end(), DrawnText{"－09'10'000", 510, 80, Red, HudAssets.fontEdge}),
            race.end());
}

TEST_F(ResultPanelTest, SavedMessageShowsForTwoSecondsAfterTheWrite) {
  // The message needs saveState 2 (saved) or 1 (the write failed) and lasts while sinceClosing is
  // under 2000. It shows at phases 4 and 5, and at phase 3 while Z hides the panel, always at 270,
  // 360.
  const struct {
    int phase, saveState, sinceClosing;
    unsigned zHeld;
    bool shown;
  } cases[] = {
      {4, 2, 0, 0, true},     {4, 2, 1999, 0, true}, {4, 2, 2000, 0, false}, {5, 2, 500, 0, true},
      {4, 0, 500, 0, false},                          // nothing to write: no message
      {3, 2, 0, 1, true},                              // Z hides the panel, not this
      {4, 1, 500, 0, true},   {4, 1, 2000, 0, false},  // the write failed: a line in its place
  };
  for (const auto& c : cases) {
    Finish(GAME_MODE_TIME_ATTACK, 1, c.phase, 12000);
    RaceState.saveState = c.saveState;
    RaceClock.sinceClosing = c.sinceClosing;
    HoldKey(KEY_INPUT_Z, c.zHeld);
    DrawRaceHud();
    const char* text = c.saveState == 2 ? "セーブしました" : "PROGRESS NOT SAVED";
    const std::vector<DrawnText> message = {{text, 270, 360, LabelRed, HudAssets.font12Edge}};
    EXPECT_EQ(PanelTexts(), c.shown ? message : std::vector<DrawnText>{})
        << c.phase << " " << c.saveState << " " << c.sinceClosing;
  }
}

TEST_F(ResultPanelTest, ClosingShowsGameOverAndWhatTheWinsUnlocked) {
  const char* colours = "選択できるボディカラーが増えました。";
  const char* level = "COMカーのレベルが上がりました。";
  const char* car = "新しい車種が使用可能になりました。";
  // Wins of 5, 20 and 50 unlock colours; 10, 25, 35 and 45 raise the COM level; 15, 40 and 70 add
  // a car; 30 unlocks tuned models, drawn at x 140 for its longer line; 1, 6 and 100 unlock
  // nothing.
  const struct {
    int wins;
    const char* message;  // nullptr: none
    int x;
  } cases[] = {
      {5, colours, 210}, {20, colours, 210}, {50, colours, 210}, {10, level, 210}, {25, level, 210},
      {35, level, 210},  {45, level, 210},   {15, car, 210},     {40, car, 210},   {70, car, 210},
      {30, "特定車種のチューンドモデルが選べるようになりました。", 140},
      {6, nullptr, 0},   {100, nullptr, 0},  {1, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wins);
    Finish(GAME_MODE_VS_BATTLE, 2, 5, 20000);
    SaveData.winCount = c.wins;
    RaceState.saveState = 2;
    // The game-over image follows bannerX: 300 gives a span of 300 to 680.
    RaceState.bannerX = 300;
    DrawRaceHud();
    EXPECT_EQ(DrawnImages(), std::vector<DrawnImage>{(DrawnImage{HudAssets.gameOverImage, 300, 200, 680, 250})});
    std::vector<DrawnText> expected;
    if (c.message) expected.push_back({c.message, c.x, 380, LabelRed, HudAssets.font12Edge});
    EXPECT_EQ(PanelTexts(), expected);
  }

  // Time attack shows no unlock message, even at 5 wins.
  Finish(GAME_MODE_TIME_ATTACK, 2, 4, 20000);
  SaveData.winCount = 5;
  RaceState.saveState = 2;
  DrawRaceHud();
  EXPECT_TRUE(PanelTexts().empty());
}

// From the X press to the end of the race, with the save's write working or failing: a win or a
// record is announced as saved, and a win's unlock as well, only once the file holds them. A save
// the player made read-only fails the write and stays as it was.
TEST_F(ResultPanelTest, OnlyAWrittenSaveIsAnnouncedAFailedOneSaysItIsNotSaved) {
  const char* colours = "選択できるボディカラーが増えました。";
  enum Save { Writable, TakenByAFolder, ReadOnly };
  const struct {
    const char* name;
    int mode;
    Save save;
    std::vector<std::string> messages;  // as they first appear
  } cases[] = {
      {"the 5th win saved", GAME_MODE_VS_BATTLE, Writable, {"セーブしました", colours}},
      {"the 5th win not saved", GAME_MODE_VS_BATTLE, TakenByAFolder, {"PROGRESS NOT SAVED"}},
      {"the 5th win over a read-only save", GAME_MODE_VS_BATTLE, ReadOnly, {"PROGRESS NOT SAVED"}},
      {"a record saved", GAME_MODE_TIME_ATTACK, Writable, {"セーブしました"}},
      {"a record not saved", GAME_MODE_TIME_ATTACK, TakenByAFolder, {"PROGRESS NOT SAVED"}},
      {"a record over a read-only save", GAME_MODE_TIME_ATTACK, ReadOnly, {"PROGRESS NOT SAVED"}},
  };
  const std::filesystem::path home = std::filesystem::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = (std::filesystem::temp_directory_path() / "veltrane-hud-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::filesystem::current_path(folder);
    // A directory holding a child stands where the save file would go, so this case expects the
    // not-saved line.
    if (c.save == TakenByAFolder) std::filesystem::create_directories(std::string(SaveFileName) + "/taken");
    if (c.save == ReadOnly) {
      std::ofstream(SaveFileName) << "kept";
      // The file is left readable by its owner only; afterwards it must still hold its original
      // text.
      std::filesystem::permissions(SaveFileName, std::filesystem::perms::owner_read);
    }
    // Starting from reset save data at 4 wins makes this race's win the fifth, which is the
    // colours unlock.
    ResetSaveData();
    SaveData.winCount = 4;
    Finish(c.mode, 1, 3, 9600);
    RaceClock.totalTime = 600000;
    HoldKey(KEY_INPUT_X, 1);

    std::vector<std::string> messages;
    bool messageAtItsPlace = true;
    testing::internal::CaptureStderr();
    // The loop runs at most 1000 frames of 16 ms, so a sequence that never reaches
    // FINISH_RACE_ENDS stops here and fails the check below instead of hanging.
    for (int frame = 0; frame < 1000 && RaceState.finishPhase < FINISH_RACE_ENDS; ++frame) {
      HeadlessAdvanceClock(16);
      UpdateFinishSequence();
      // Calls are cleared each frame so PanelTexts sees only this frame's draw.
      HeadlessClearCalls();
      DrawRaceHud();
      for (const DrawnText& text : PanelTexts()) {
        // Only texts at y 360 or below on screen count as messages. Each must sit at y 380 (the
        // unlock line) or exactly at 270, 360 (the save line), and the list keeps first
        // appearances without repeats.
        if (text.y < 360) continue;
        messageAtItsPlace = messageAtItsPlace && (text.y == 380 || (text.x == 270 && text.y == 360));
        if (std::find(messages.begin(), messages.end(), text.text) == messages.end()) messages.push_back(text.text);
      }
    }
    testing::internal::GetCapturedStderr();
    if (c.save == ReadOnly) {
      std::ifstream kept(SaveFileName);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "kept");
    }
    // The directory is restored and removed before the checks, so a failing case still cleans up.
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(RaceState.finishPhase, FINISH_RACE_ENDS);
    EXPECT_EQ(messages, c.messages);
    EXPECT_TRUE(messageAtItsPlace);
  }
}

}  // namespace
