/*
 * Runs one frame of the menu's first screens and the help ticker. Each screen draws itself and
 * reads the keys. On confirm or back it switches its own FrontEndState flag off and the next or
 * previous screen's flag on. The choices go into RaceSettings (mode, computer level, course,
 * music); the save record sets the level ceiling and chooses between the two sets of backgrounds.
 * An entry animation moves a FrontEndState field toward its rest value and holds input until it
 * gets there.
 */
#include "frontend/menu_screens.h"

#include "frontend/car_screens.h"
#include "frontend/front_end_state.h"
#include "frontend/menu_helpers.h"
#include "kit/kit.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"

namespace {

constexpr int CourseGroups = 3;
constexpr int TopComLevel = 6;
constexpr int MusicTracks = 6;
constexpr int TickerY = 460;

// Indexed by level - 1, for levels 1 to 6.
const char* const ComLevelStars[TopComLevel] = {"★", "★★", "★★★", "★★★★", "★★★★★", "★★★★★★"};

// Shown when musicChoice is 0, indexed by course group.
const char* const DefaultMusicLabels[CourseGroups] = {
    "♪ Raruzaza(default)", "♪ 色彩～shikisai～(default)", "♪ something great(default)"};

// Shown for musicChoice 1 to 6, as MusicLabels[musicChoice - 1].
const char* const MusicLabels[MusicTracks] = {
    "♪ 01 Raruzaza",
    "♪ 02 VAV UVARO",
    "♪ 03 色彩～shikisai～",
    "♪ 04 Dovoduv ed Oduzidizid",
    "♪ 05 something great",
    "♪ 06 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~",
};

// Laps shown for each course group.
const char* const LapCounts[CourseGroups] = {"5", "4", "2"};

// Corners as DrawExtendGraph takes them: x1,y1 top left, x2,y2 bottom right.
struct Rect {
  int x1, y1, x2, y2;
};

// Where each course logo stands while a course is chosen: the chosen one large, the others small.
const Rect CourseLogoRects[CourseGroups][CourseGroups] = {
    {{250, 50, 400, 150}, {450, 50, 525, 100}, {575, 50, 660, 100}},
    {{125, 50, 200, 100}, {250, 50, 400, 150}, {450, 50, 525, 100}},
    {{0, 50, 75, 100}, {125, 50, 200, 100}, {250, 50, 400, 150}},
};

// The race's keys, scrolling along the bottom of every screen after the mode screen.
const char* const TickerText =
    "X = アクセル Z = ブレーキ A = ビューチェンジ ←,→ = ステアリング ↑,↓ = ギアダウン、アップ";

void StopTitleMusic() { StopSoundMem(FrontEndState.titleMusic); }

void DrawTitlePicture() { DrawExtendGraph(0, 0, 640, 480, FrontEndState.titleImage, FALSE); }

// Stops the music every frame, so coming back here silences it. A confirm switches on the mode
// screen, which runs later in the same frame.
void RunTitleScreen() {
  StopTitleMusic();
  DrawTitlePicture();
  DrawFormatStringToHandle(250, 350, MenuWhite(), FrontEndState.menuFont, "PRESS ENTER");
  if (MenuConfirmPressed()) {
    FrontEndState.titleScreen = 0;
    FrontEndState.modeScreen = 1;
  }
}

void DrawModeCursor() {
  const unsigned yellow = GetColor(255, 255, 0);
  // Rows lie 20 px apart from y 340. Mode 1 gives y 360, the middle of the TIME ATTACK line drawn
  // from y 350 in the 20 px font.
  const int y = 340 + 20 * RaceSettings.mode;
  DrawTriangle(230, y - 5, 230, y + 5, 240, y, yellow, TRUE);
  DrawTriangle(410, y - 5, 410, y + 5, 400, y, yellow, TRUE);
}

void RunModeScreen() {
  // Also stops the music when the player comes back here from the course screen.
  StopTitleMusic();
  DrawTitlePicture();

  // The panel opens from the line y = 360 while the three words slide into place.
  const int s = FrontEndState.modePanelStep;
  // At step 30 the panel spans y 360 to 360, zero height. At 0 it spans 300 to 420, and the words
  // have slid 30 px to their resting x.
  DrawExtendGraph(200, 300 + 2 * s, 440, 420 - 2 * s, FrontEndState.modePanelImage, TRUE);
  DrawFormatStringToHandle(260 - s, 330, MenuWhite(), FrontEndState.menuFont, "VS BATTLE");
  DrawFormatStringToHandle(250 + s, 350, MenuWhite(), FrontEndState.menuFont, "TIME ATTACK");
  DrawFormatStringToHandle(290 + s, 370, MenuWhite(), FrontEndState.menuFont, "EXIT");
  if (FrontEndState.modePanelStep > 0) FrontEndState.modePanelStep -= 5;
  // The step falls by 5 per frame, so the panel is open after six frames. Input is ignored until
  // then, but the frame that brings the step to 0 already takes keys.
  if (FrontEndState.modePanelStep != 0) return;

  DrawModeCursor();
  // Up and down move one row. The clamp below stops at VS BATTLE and EXIT rather than wrapping.
  if (KeyPressed(KEY_INPUT_UP)) RaceSettings.mode -= 1;
  if (KeyPressed(KEY_INPUT_DOWN)) RaceSettings.mode += 1;
  RaceSettings.mode = MenuClamp(RaceSettings.mode, GAME_MODE_VS_BATTLE, GAME_MODE_EXIT);

  // Confirm always closes the panel again, ready for its next opening. For EXIT the course screen
  // is switched back off and startFlag is set, so the program frame leaves the menu loop.
  if (MenuConfirmPressed()) {
    FrontEndState.modeScreen = 0;
    FrontEndState.courseScreen = 1;
    FrontEndState.modePanelStep = 30;
    if (RaceSettings.mode == GAME_MODE_EXIT) {
      FrontEndState.startFlag = 1;
      FrontEndState.courseScreen = 0;
    }
  }
  // Back returns to the title and also closes the panel for its next opening.
  if (MenuBackPressed()) {
    FrontEndState.titleScreen = 1;
    FrontEndState.modeScreen = 0;
    FrontEndState.modePanelStep = 30;
  }
}

void DrawCourseBackgrounds() {
  // The alternate set is used only when altBackgrounds is exactly 1.
  const int* backs = SaveData.altBackgrounds == 1 ? FrontEndState.courseBacksAlt : FrontEndState.courseBacks;
  const int x = FrontEndState.courseScroll;
  for (int course = 0; course < CourseGroups; ++course) {
    // Each back is 640 px wide, and they stand side by side from courseScroll. A scroll of -640
    // puts the advance back on screen; -1280 shows the expert back.
    DrawExtendGraph(x + 640 * course, 0, x + 640 * (course + 1), 480, backs[course], FALSE);
  }
}

void RunComLevelChoice() {
  const unsigned white = MenuWhite();
  // The hint appears only when the save allows a level above 1; with a ceiling of 1 the keys
  // cannot change anything.
  if (SaveData.comLevel >= 2) DrawFormatStringToHandle(470, 410, white, FrontEndState.infoFont, "↑↓でCOM LEVEL変更");
  DrawFormatStringToHandle(470, 430, white, FrontEndState.infoFont, "COM LEVEL");
  const int level = RaceSettings.comLevel;
  if (level >= 1 && level <= TopComLevel) {
    // The red deepens with level: level 1 gives (255,100,100), level 6 gives (255,0,0).
    DrawFormatStringToHandle(550, 430, GetColor(255, 120 - 20 * level, 120 - 20 * level), FrontEndState.infoFont,
                             "%s", ComLevelStars[level - 1]);
  }
  if (KeyPressed(KEY_INPUT_UP)) RaceSettings.comLevel += 1;
  if (KeyPressed(KEY_INPUT_DOWN)) RaceSettings.comLevel -= 1;
  // Keeps the level between 1 and the save's ceiling. This also pulls down a value that was left
  // above the ceiling.
  if (RaceSettings.comLevel > SaveData.comLevel) RaceSettings.comLevel = SaveData.comLevel;
  if (RaceSettings.comLevel < 1) RaceSettings.comLevel = 1;
}

void DrawCoursePanel() {
  const int course = RaceSettings.course;
  const unsigned white = MenuWhite();
  DrawExtendGraph(50, 150, 250, 350, FrontEndState.courseMaps[course], TRUE);
  for (int logo = 0; logo < CourseGroups; ++logo) {
    const Rect& r = CourseLogoRects[course][logo];
    DrawExtendGraph(r.x1, r.y1, r.x2, r.y2, FrontEndState.courseLogos[logo], TRUE);
  }
  DrawFormatStringToHandle(490, 300, white, FrontEndState.bigFont, "%s", LapCounts[course]);
  DrawFormatStringToHandle(540, 370, white, FrontEndState.headerFont, "Laps");
}

void DrawMusicLabel() {
  const int choice = RaceSettings.musicChoice;
  // Choice 0 shows the course group's default label; choices 1 to 6 show the numbered tracks.
  const char* label = choice == 0 ? DefaultMusicLabels[RaceSettings.course] : MusicLabels[choice - 1];
  DrawFormatStringToHandle(10, 430, GetColor(100, 255, 100), FrontEndState.infoFont, "%s", label);
}

void RunCourseChoice() {
  DrawFormatStringToHandle(0, 410, MenuWhite(), FrontEndState.infoFont, "VEW CHANGEでBGM変更");
  if (RaceSettings.mode == GAME_MODE_VS_BATTLE) RunComLevelChoice();

  // In VS BATTLE, up and down belong to the level choice, so the course moves with left and right.
  if (KeyPressed(KEY_INPUT_RIGHT)) RaceSettings.course += 1;
  if (KeyPressed(KEY_INPUT_LEFT)) RaceSettings.course -= 1;
  if (KeyPressed(KEY_INPUT_A)) RaceSettings.musicChoice += 1;
  RaceSettings.course = MenuClamp(RaceSettings.course, 0, CourseGroups - 1);
  // Each A press moves the choice one step from 0 to 6, and it wraps back to 0; no key steps
  // backward.
  if (RaceSettings.musicChoice > MusicTracks) RaceSettings.musicChoice = 0;

  // The backgrounds drawn this frame stay where they were; the move shows from the next frame.
  MenuStepToward(FrontEndState.courseScroll, -640 * RaceSettings.course, 40);

  DrawCoursePanel();
  DrawMusicLabel();

  // The scroll goes back to 640 so the backs slide in again next time. C is read as held, not
  // pressed, so it must be down at the moment of confirming; adding 3 takes course 0..2 to 3..5.
  if (MenuConfirmPressed()) {
    FrontEndState.courseScreen = 0;
    FrontEndState.carScreen = 1;
    FrontEndState.courseScroll = 640;
    // The reverse course of the same group is taken only with C held at the confirmation.
    if (KeyHeld(KEY_INPUT_C)) RaceSettings.course += CourseGroups;
  }
  // Back resets the course to 0, but the level and music choice stay as chosen.
  if (MenuBackPressed()) {
    FrontEndState.modeScreen = 1;
    FrontEndState.courseScreen = 0;
    FrontEndState.courseScroll = 640;
    RaceSettings.course = 0;
  }
}

void RunCourseScreen() {
  // CheckSoundMem gives 1 while the sound plays. The music starts on entry and restarts only after
  // the title or mode screen stops it.
  if (CheckSoundMem(FrontEndState.titleMusic) != 1) PlaySoundMem(FrontEndState.titleMusic, DX_PLAYTYPE_LOOP, TRUE);
  DrawExtendGraph(0, 0, 640, 480, FrontEndState.menuBackImage, FALSE);
  DrawCourseBackgrounds();
  DrawScreenHeader("コースセレクト", 330);

  // The backs slide in 40 px per frame from 640. The 16th frame reaches 0 and still returns. The
  // 17th goes below 0, is pinned to 0, and runs the choice in that same frame.
  if (FrontEndState.courseScreen == 1) {
    FrontEndState.courseScroll -= 40;
    if (FrontEndState.courseScroll >= 0) return;
    FrontEndState.courseScroll = 0;
    FrontEndState.courseScreen = 2;
  }
  RunCourseChoice();
}

void RunHelpTicker() {
  // A black band over the bottom 25 px, behind the text.
  DrawBox(0, 455, 640, 480, GetColor(0, 0, 0), TRUE);
  DrawFormatString(FrontEndState.tickerX, TickerY, MenuWhite(), "%s", TickerText);
  FrontEndState.tickerX -= 1;
  // Once the text's x drops below -790, it jumps 1450 to the right, to x 659 just past the right
  // edge. It then scrolls in again at 1 px per frame.
  if (FrontEndState.tickerX < -790) FrontEndState.tickerX += 1450;
}

}  // namespace

// Every active screen runs in this fixed order; a confirmation switches the next screen on, which
// then runs in the same frame.
void RunFrontEndFrame() {
  if (FrontEndState.titleScreen == 1) RunTitleScreen();
  if (FrontEndState.modeScreen == 1) RunModeScreen();
  if (FrontEndState.courseScreen >= 1) RunCourseScreen();
  if (FrontEndState.carScreen == 1) RunHandlingTypeScreen();
  if (FrontEndState.carScreen >= 2) RunCarScreen();
  if (FrontEndState.colourScreen == 1) RunColourScreen();
  if (FrontEndState.transmissionScreen == 1) RunTransmissionScreen();
  // Drawn last so the band lies over every screen except the title and mode screens.
  if (FrontEndState.titleScreen != 1 && FrontEndState.modeScreen != 1) RunHelpTicker();
}
