// What the menu screens draw, read from the headless back end's record of one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/front_end_state.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/save_data.h"
#include "tests/frontend/menu_driver.h"
#include "tests/support/race_harness.h"

namespace {

// Each case in the loops below starts its own menu with StartMenu, and the fixture stops the kit
// once after the whole test.
class MenuScreenDrawTest : public ::testing::Test {
 protected:
  void TearDown() override { StopTestKit(); }
};

// An image drawn stretched into a rectangle, as the call record holds it.
struct Stretch {
  // The handle comes from the call record. The corners and the transparency flag come from i[0] to
  // i[4] of DrawExtendGraph.
  int image;
  int x1, y1, x2, y2;
  int transparent;
  // Compares every field, so whole vectors of draws can be compared with EXPECT_EQ.
  bool operator==(const Stretch& o) const {
    return image == o.image && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && transparent == o.transparent;
  }
};

// Lets gtest print a failing Stretch as corners and transparency instead of raw bytes.
void PrintTo(const Stretch& s, std::ostream* os) {
  *os << "image " << s.image << " (" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ") "
      << (s.transparent ? "transparent" : "opaque");
}

// Keeps the stretched draws in recording order, so expected lists must follow the frame's drawing
// order.
std::vector<Stretch> StretchedImages() {
  std::vector<Stretch> drawn;
  for (const kit::KitCall& c : HeadlessCalls()) {
    if (c.op == "DrawExtendGraph") drawn.push_back({c.handle, c.i[0], c.i[1], c.i[2], c.i[3], c.i[4]});
  }
  return drawn;
}

// The text calls with this text, in frame order.
std::vector<kit::KitCall> TextCalls(const std::string& text) {
  std::vector<kit::KitCall> found;
  for (const kit::KitCall& c : HeadlessCalls()) {
    if (c.op == "DrawFormatStringToHandle" && c.text == text) found.push_back(c);
  }
  return found;
}

struct Rect {
  int x1, y1, x2, y2;
};

struct CourseScreenCase {
  const char* name;
  int mode;
  int altBackgrounds;
  int course;
  int musicChoice;
  int comLevel;
  int scrollBefore, scrollAfter;
  // scrollBefore is written into the state before the frame, and scrollAfter is the value the
  // frame leaves behind.
  const char* stars;  // null: no level shown
  int starRed, starGreen, starBlue;
  const char* musicLabel;
  const char* laps;
  Rect logos[3];  // beginner, advance, expert
};

TEST_F(MenuScreenDrawTest, TheCourseScreenDrawsItsPanelStarsMusicAndBackgroundsByChoice) {
  const Rect big = {250, 50, 400, 150};
  const std::vector<CourseScreenCase> cases = {
      {"beginner, level 1", 0, 0, 0, 0, 1, 0, 0, "★", 255, 100, 100, "♪ Raruzaza(default)", "5",
       {big, {450, 50, 525, 100}, {575, 50, 660, 100}}},
      {"advance, level 2, alternate backgrounds", 0, 1, 1, 0, 2, 0, -40, "★★", 255, 80, 80,
       "♪ 色彩～shikisai～(default)", "4", {{125, 50, 200, 100}, big, {450, 50, 525, 100}}},
      {"expert, level 3", 0, 0, 2, 0, 3, -640, -680, "★★★", 255, 60, 60, "♪ something great(default)", "2",
       {{0, 50, 75, 100}, {125, 50, 200, 100}, big}},
      {"beginner, level 4, track 3", 0, 0, 0, 3, 4, -1280, -1240, "★★★★", 255, 40, 40, "♪ 03 色彩～shikisai～", "5",
       {big, {450, 50, 525, 100}, {575, 50, 660, 100}}},
      {"advance, level 5, track 6", 0, 1, 1, 6, 5, -640, -640, "★★★★★", 255, 20, 20,
       "♪ 06 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~", "4",
       {{125, 50, 200, 100}, big, {450, 50, 525, 100}}},
      {"expert, level 6, track 1, alternate backgrounds", 0, 1, 2, 1, 6, -1270, -1280, "★★★★★★", 255, 0, 0,
       "♪ 01 Raruzaza", "2", {{0, 50, 75, 100}, {125, 50, 200, 100}, big}},
      {"time attack, advance, track 2", 1, 0, 1, 2, 3, -600, -640, nullptr, 0, 0, 0, "♪ 02 VAV UVARO", "4",
       {{125, 50, 200, 100}, big, {450, 50, 525, 100}}},
      {"time attack, expert, track 4", 1, 0, 2, 4, 1, 0, -40, nullptr, 0, 0, 0, "♪ 04 Dovoduv ed Oduzidizid", "2",
       {{0, 50, 75, 100}, {125, 50, 200, 100}, big}},
      {"time attack, beginner, track 5", 1, 1, 0, 5, 1, -40, 0, nullptr, 0, 0, 0, "♪ 05 something great", "5",
       {big, {450, 50, 525, 100}, {575, 50, 660, 100}}},
  };
  for (const CourseScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The save record's computer-car level starts at 6 in every case.
    StartMenu([] { SaveData.comLevel = 6; });
    // Return leaves the title and X takes the default mode. After settling, the course screen's
    // flag reads 2.
    PressAndSettle({{KEY_INPUT_RETURN}, {KEY_INPUT_X}});
    ASSERT_EQ(FrontEndState.courseScreen, 2);
    // These values are written after the screen is reached, so the measured frame draws straight
    // from them.
    SaveData.altBackgrounds = c.altBackgrounds;
    RaceSettings.mode = c.mode;
    RaceSettings.course = c.course;
    RaceSettings.musicChoice = c.musicChoice;
    RaceSettings.comLevel = c.comLevel;
    FrontEndState.courseScroll = c.scrollBefore;
    HeadlessClearCalls();

    RunMenuFrame();

    // The backgrounds are drawn where they stood, then move 40 toward the chosen course.
    const int* backs = c.altBackgrounds ? FrontEndState.courseBacksAlt : FrontEndState.courseBacks;
    // The three backgrounds lie side by side, 640 wide, starting at the scroll value before the
    // move.
    const int x = c.scrollBefore;
    const int course = c.course;
    const std::vector<Stretch> expected = {
        {FrontEndState.menuBackImage, 0, 0, 640, 480, FALSE},
        {backs[0], x, 0, x + 640, 480, FALSE},
        {backs[1], x + 640, 0, x + 1280, 480, FALSE},
        {backs[2], x + 1280, 0, x + 1920, 480, FALSE},
        {FrontEndState.courseMaps[course], 50, 150, 250, 350, TRUE},
        {FrontEndState.courseLogos[0], c.logos[0].x1, c.logos[0].y1, c.logos[0].x2, c.logos[0].y2, TRUE},
        {FrontEndState.courseLogos[1], c.logos[1].x1, c.logos[1].y1, c.logos[1].x2, c.logos[1].y2, TRUE},
        {FrontEndState.courseLogos[2], c.logos[2].x1, c.logos[2].y1, c.logos[2].x2, c.logos[2].y2, TRUE},
    };
    EXPECT_EQ(StretchedImages(), expected);
    // The scroll moves 40 toward -640 times the course, and a step that would pass the target
    // lands on it. For example, expert from -1270 ends at -1280 rather than -1310, and beginner
    // from -1280 goes to -1240.
    EXPECT_EQ(FrontEndState.courseScroll, c.scrollAfter);

    // The lap count depends only on the course (5, 4 or 2) and is drawn once at (490, 300) in the
    // big font.
    const std::vector<kit::KitCall> laps = TextCalls(c.laps);
    ASSERT_EQ(laps.size(), 1u);
    EXPECT_EQ(laps[0].i[0], 490);
    EXPECT_EQ(laps[0].i[1], 300);
    EXPECT_EQ(laps[0].handle, FrontEndState.bigFont);
    ASSERT_EQ(TextCalls("Laps").size(), 1u);

    // With music choice 0 the label names the course's default track; any other choice shows the
    // numbered track.
    const std::vector<kit::KitCall> label = TextCalls(c.musicLabel);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].i[0], 10);
    EXPECT_EQ(label[0].i[1], 430);
    EXPECT_EQ(label[0].colour, GetColor(100, 255, 100));

    // The star count equals the chosen level. Red stays 255 while green and blue fall 20 per level
    // from 100, so level 2 gives (255, 80, 80) and level 6 gives (255, 0, 0).
    if (c.stars) {
      const std::vector<kit::KitCall> stars = TextCalls(c.stars);
      ASSERT_EQ(stars.size(), 1u);
      EXPECT_EQ(stars[0].i[0], 550);
      EXPECT_EQ(stars[0].i[1], 430);
      EXPECT_EQ(stars[0].handle, FrontEndState.infoFont);
      EXPECT_EQ(stars[0].colour, GetColor(c.starRed, c.starGreen, c.starBlue));
      EXPECT_EQ(TextCalls("COM LEVEL").size(), 1u);
    } else {
      EXPECT_EQ(TextCalls("COM LEVEL").size(), 0u);
      EXPECT_EQ(TextCalls("★").size() + TextCalls("★★★").size(), 0u);
    }
  }
}

struct ModePanelCase {
  int stepBefore;
  int mode;
  int panelY1, panelY2;  // the panel as drawn this frame
  int cursorY;           // 0: no cursor yet
};

// With step s, the panel is drawn from y 300 + 2s to 420 - 2s. Step 30 gives a line at 360, and
// step 0 gives 300 to 420. The cursor appears at step 5 or below, at y 340 + 20 × mode.
TEST_F(MenuScreenDrawTest, TheModePanelOpensFromItsMiddleLineAndTheCursorMarksTheMode) {
  const std::vector<ModePanelCase> cases = {
      {30, 0, 360, 360, 0}, {25, 1, 350, 370, 0}, {10, 2, 320, 400, 0},
      {5, 1, 310, 410, 360}, {0, 0, 300, 420, 340}, {0, 1, 300, 420, 360}, {0, 2, 300, 420, 380},
  };
  for (const ModePanelCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.stepBefore << ", mode " << c.mode);
    StartMenu();
    PressAndSettle({{KEY_INPUT_RETURN}});
    ASSERT_EQ(FrontEndState.modeScreen, 1);
    // The panel step and the mode are written after the mode screen is reached, so the frame draws
    // from them directly.
    FrontEndState.modePanelStep = c.stepBefore;
    RaceSettings.mode = c.mode;
    HeadlessClearCalls();

    RunMenuFrame();

    const std::vector<Stretch> expected = {{FrontEndState.titleImage, 0, 0, 640, 480, FALSE},
                                           {FrontEndState.modePanelImage, 200, c.panelY1, 440, c.panelY2, TRUE}};
    EXPECT_EQ(StretchedImages(), expected);
    // The words slide s pixels: "VS BATTLE" from the left, the other two from the right.
    const int s = c.stepBefore;
    const std::vector<std::pair<const char*, int>> words = {{"VS BATTLE", 260 - s}, {"TIME ATTACK", 250 + s},
                                                            {"EXIT", 290 + s}};
    for (const auto& [word, x] : words) {
      const std::vector<kit::KitCall> drawn = TextCalls(word);
      ASSERT_EQ(drawn.size(), 1u) << word;
      EXPECT_EQ(drawn[0].i[0], x) << word;
    }
    std::vector<std::vector<int>> triangles;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op != "DrawTriangle") continue;
      // i[0] to i[5] are the three corners, and i[6] is the fill flag.
      triangles.push_back(std::vector<int>(call.i, call.i + 6));
      EXPECT_EQ(call.colour, GetColor(255, 255, 0));
      EXPECT_EQ(call.i[6], TRUE) << "filled";
    }
    if (c.cursorY == 0) {
      EXPECT_TRUE(triangles.empty());
    } else {
      const int y = c.cursorY;
      // Two triangles point inward toward the line, at x 230 and 410.
      const std::vector<std::vector<int>> cursor = {{230, y - 5, 230, y + 5, 240, y}, {410, y - 5, 410, y + 5, 400, y}};
      EXPECT_EQ(triangles, cursor);
    }
  }
}

// The text call with this text, which the frame must hold exactly once.
kit::KitCall OnlyTextCall(const std::string& text) {
  const std::vector<kit::KitCall> drawn = TextCalls(text);
  EXPECT_EQ(drawn.size(), 1u) << text;
  // A missing call yields an empty record, so the caller's field checks fail without indexing into
  // an empty vector.
  return drawn.empty() ? kit::KitCall{} : drawn[0];
}

struct TypeScreenCase {
  int type;
  int spreadBefore, spreadAfter;
  // The box offset moves toward (type - 1) × 200.
  int boxBefore, boxAfter;  // the box is drawn where it stood
  KeyChord keys;
  int typeAfter;
  const char* lines[2];
};

// Per frame, the spread grows by 40 up to 200, and the box offset moves by 25 toward its target.
// For example, type 0 with the box at 250 moves it to 225, and a box already on its target stays
// put. A key changes the type, but the box and the description still follow the type from before
// the key.
TEST_F(MenuScreenDrawTest, TheTypeScreenSpreadsItsLogosMovesItsBoxAndDescribesTheType) {
  const char* const mild[2] = {"ドリフトは苦手だが、", "グリップ力に長けたタイプ。"};
  const char* const balance[2] = {"ドリフトとグリップ力の", "バランスのとれたタイプ。"};
  const char* const dynamic[2] = {"ドリフトのキレは良いが", "クセが強く扱いにくいタイプ。"};
  const std::vector<TypeScreenCase> cases = {
      {0, 0, 40, 250, 225, {}, 0, {mild[0], mild[1]}},
      {1, 40, 80, 250, 225, {}, 1, {balance[0], balance[1]}},
      {2, 160, 200, 0, 25, {}, 2, {dynamic[0], dynamic[1]}},
      {2, 200, 200, 200, 200, {}, 2, {dynamic[0], dynamic[1]}},
      {0, 200, 200, 0, -25, {}, 0, {mild[0], mild[1]}},
      {0, 200, 200, -200, -200, {}, 0, {mild[0], mild[1]}},
      {1, 200, 200, -200, -175, {}, 1, {balance[0], balance[1]}},
      {1, 200, 200, 200, 175, {}, 1, {balance[0], balance[1]}},
      // The box heads for the type chosen before this frame's key.
      {1, 200, 200, 0, 0, {KEY_INPUT_RIGHT}, 2, {balance[0], balance[1]}},
      {1, 120, 160, 0, 0, {KEY_INPUT_LEFT}, 0, {balance[0], balance[1]}},
      {0, 200, 200, -200, -200, {KEY_INPUT_LEFT}, 0, {mild[0], mild[1]}},
      {2, 200, 200, 200, 200, {KEY_INPUT_RIGHT}, 2, {dynamic[0], dynamic[1]}},
  };
  for (const TypeScreenCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << ", spread " << c.spreadBefore << ", box "
                                      << c.boxBefore << ", keys " << c.keys.size());
    StartMenu();
    PressAndSettle(ChordsToScreen("type"));
    ASSERT_EQ(CurrentScreen(), "type");
    RaceSettings.handlingType = c.type;
    // The spread and box offset are written directly, replacing the values left by settling.
    FrontEndState.typeSpread = c.spreadBefore;
    FrontEndState.typeBoxOffset = c.boxBefore;
    HeadlessClearCalls();

    RunMenuFrame(c.keys);

    // Every position is drawn from the values before this frame's update, so expected positions
    // use s and b.
    const int s = c.spreadBefore;
    const int b = c.boxBefore;
    const FrontEndStateRecord& f = FrontEndState;
    const std::vector<Stretch> expected = {
        {f.menuBackImage, 0, 0, 640, 480, FALSE},
        {f.typeLogos[0], 250 - s, 100, 400 - s, 200, TRUE},
        {f.typeLogos[1], 250, 100, 400, 200, TRUE},
        {f.typeLogos[2], 250 + s, 100, 400 + s, 200, TRUE},
        {f.typePictures[c.type], 550 - s, 200, 840 - s, 400, TRUE},
        {f.selectBoxImage, 250 + b, 100, 400 + b, 200, TRUE},
    };
    EXPECT_EQ(StretchedImages(), expected);
    EXPECT_EQ(f.typeBoxOffset, c.boxAfter);
    EXPECT_EQ(f.typeSpread, c.spreadAfter);
    EXPECT_EQ(RaceSettings.handlingType, c.typeAfter);

    const kit::KitCall title = OnlyTextCall("タイプセレクト");
    EXPECT_EQ(title.i[0], 330);
    EXPECT_EQ(title.i[1], 0);
    EXPECT_EQ(title.handle, f.headerFont);
    for (int line = 0; line < 2; ++line) {
      const kit::KitCall drawn = OnlyTextCall(c.lines[line]);
      EXPECT_EQ(drawn.i[0], 10);
      // The description lines start at 460 and 490 and rise by the spread, so at a spread of 200
      // they sit at 260 and 290.
      EXPECT_EQ(drawn.i[1], 460 + 30 * line - s);
      EXPECT_EQ(drawn.handle, f.menuFont);
      EXPECT_EQ(drawn.colour, GetColor(255, 255, 255));
    }
  }
}

struct TransmissionCase {
  const char* name;
  bool afterBack;             // the frame comes from the colour screen after a back from this screen
  int atBefore, mtBefore;     // the labels are drawn where they stood (unless after a back)
  int atDrawn, mtDrawn;
  int atAfter, mtAfter;
  int transmissionBefore, transmissionAfter;
  int boxBefore, boxAfter;    // the box is drawn where it stood
  KeyChord keys;
  const char* screenAfter;
};

// Per frame, the labels move 40 toward AT at 120 and MT at 420, and a step that would pass rest
// lands on it: 150 goes to 120. The box moves 50 toward 100 for automatic or 400 for manual, and
// here it follows the choice made in this same frame. Left wins when both keys are down. Going
// back (Z) sets the labels to 350 and 250, and the next visit steps them 40 closer together.
TEST_F(MenuScreenDrawTest, TheTransmissionLabelsCrossAndTheBoxFollowsTheChoice) {
  const KeyChord none;
  const std::vector<TransmissionCase> cases = {
      {"first frame", false, 420, 120, 420, 120, 380, 160, 0, 0, 350, 300, none, "transmission"},
      {"automatic, box stops at 100", false, 160, 380, 160, 380, 120, 420, 0, 0, 100, 100, none, "transmission"},
      {"labels cut to rest", false, 150, 390, 150, 390, 120, 420, 0, 0, 150, 100, none, "transmission"},
      {"manual, box moves right", false, 120, 420, 120, 420, 120, 420, 1, 1, 350, 400, none, "transmission"},
      {"manual, box stops at 400", false, 120, 420, 120, 420, 120, 420, 1, 1, 400, 400, none, "transmission"},
      {"Right chooses manual", false, 120, 420, 120, 420, 120, 420, 0, 1, 100, 150, {KEY_INPUT_RIGHT},
       "transmission"},
      {"Left chooses automatic", false, 120, 420, 120, 420, 120, 420, 1, 0, 400, 350, {KEY_INPUT_LEFT},
       "transmission"},
      {"Left wins over Right", false, 120, 420, 120, 420, 120, 420, 1, 0, 250, 200,
       {KEY_INPUT_LEFT, KEY_INPUT_RIGHT}, "transmission"},
      {"back once at rest", false, 120, 420, 120, 420, 350, 250, 1, 1, 400, 400, {KEY_INPUT_Z}, "colour"},
      {"back while moving", false, 380, 160, 380, 160, 350, 250, 0, 0, 300, 250, {KEY_INPUT_Z}, "colour"},
      {"second visit starts closer", true, 0, 0, 350, 250, 310, 290, 1, 1, 400, 400, {KEY_INPUT_X},
       "transmission"},
  };
  for (const TransmissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartMenu();
    PressAndSettle(ChordsToScreen("transmission"));
    ASSERT_EQ(CurrentScreen(), "transmission");
    // After a back, the labels stay where the back put them and are not overwritten.
    if (c.afterBack) {
      PressAndSettle({{KEY_INPUT_Z}});
      ASSERT_EQ(CurrentScreen(), "colour");
    } else {
      FrontEndState.atLabelX = c.atBefore;
      FrontEndState.mtLabelX = c.mtBefore;
    }
    RaceSettings.transmission = c.transmissionBefore;
    FrontEndState.transmissionBoxX = c.boxBefore;
    HeadlessClearCalls();

    RunMenuFrame(c.keys);

    const kit::KitCall at = OnlyTextCall("AT");
    const kit::KitCall mt = OnlyTextCall("MT");
    EXPECT_EQ(at.i[0], c.atDrawn);
    EXPECT_EQ(mt.i[0], c.mtDrawn);
    EXPECT_EQ(at.i[1], 200);
    EXPECT_EQ(mt.i[1], 200);
    EXPECT_EQ(at.colour, GetColor(0, 255, 255));
    EXPECT_EQ(mt.colour, GetColor(255, 255, 0));
    EXPECT_EQ(at.handle, FrontEndState.bigFont);
    EXPECT_EQ(mt.handle, FrontEndState.bigFont);
    const std::vector<Stretch> drawn = StretchedImages();
    ASSERT_FALSE(drawn.empty());
    const int x = c.boxBefore;
    // The select box is the last stretched draw, 140 wide, at its position before this frame's
    // move.
    EXPECT_EQ(drawn.back(), (Stretch{FrontEndState.selectBoxImage, x, 180, x + 140, 320, TRUE}));
    EXPECT_EQ(FrontEndState.atLabelX, c.atAfter);
    EXPECT_EQ(FrontEndState.mtLabelX, c.mtAfter);
    EXPECT_EQ(FrontEndState.transmissionBoxX, c.boxAfter);
    EXPECT_EQ(RaceSettings.transmission, c.transmissionAfter);
    EXPECT_EQ(CurrentScreen(), c.screenAfter);
    // Going back to the colour screen resets its delay to 480.
    if (std::string(c.screenAfter) == "colour") {
      EXPECT_EQ(FrontEndState.colourDelay, 480);
    }
  }
}

struct Eye {
  float x, y, z;
};

// Each coordinate moves toward the rest eye (80, 30, -190) from its own current value. For
// example, z goes from -100 to -130 and from 170 to 140, while x reaches 80 and y reaches 30 from
// 0 within one frame.
TEST_F(MenuScreenDrawTest, TheColourScreenCameraStepsEachCoordinateFromItsCurrentValue) {
  // before -> after one colour-screen frame
  const std::vector<std::pair<Eye, Eye>> cases = {
      {{0, 0, -250}, {80, 30, -190}},   // from the car screen: both x steps in one frame
      {{0, 0, -220}, {80, 30, -190}},   // the first z step overshoots, the second brings it back
      {{80, 0, 170}, {80, 30, 140}},    // back from the transmission screen
      {{80, 30, -100}, {80, 30, -130}},
      {{80, 30, -160}, {80, 30, -190}},
      {{80, 30, -190}, {80, 30, -190}},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(::testing::Message() << "eye (" << before.x << ", " << before.y << ", " << before.z << ")");
    StartMenu();
    PressAndSettle(ChordsToScreen("colour"));
    ASSERT_EQ(CurrentScreen(), "colour");
    // The eye is written directly after the colour screen is reached, replacing the value the walk
    // left behind.
    FrontEndState.cameraEye = VGet(before.x, before.y, before.z);
    HeadlessClearCalls();

    RunMenuFrame();

    // The view of this frame is set from the eye as it stood, on the car's middle.
    std::vector<std::vector<float>> views;
    for (const kit::KitCall& call : HeadlessCalls()) {
      // The six floats are the eye position and then the target.
      if (call.op == "SetCameraPositionAndTarget_UpVecY") views.push_back(std::vector<float>(call.f, call.f + 6));
    }
    // Exactly one view is set, from the eye as it was before the step, looking at (0, -20, 0).
    const std::vector<std::vector<float>> expected = {{before.x, before.y, before.z, 0.0f, -20.0f, 0.0f}};
    EXPECT_EQ(views, expected);
    EXPECT_EQ(FrontEndState.cameraEye.x, after.x);
    EXPECT_EQ(FrontEndState.cameraEye.y, after.y);
    EXPECT_EQ(FrontEndState.cameraEye.z, after.z);
  }
}

}  // namespace
