/*
 * Draws the race's 2D overlay each frame from the state that the other race steps leave behind.
 * DrawRaceHud always shows the frame rate. While the race is undecided it draws gear, speed, lap
 * count, the time list, the mode's names or record difference, the seconds left, and the two
 * banners the lap code requests. After the player's finish it draws the finish banner, the timed
 * result panel, the save notice and the closing banner, while the race-out banners follow their
 * own phase. Besides drawing, it advances the extension and lap banners' animation states and
 * calls UpdateTimeLeft, so the time-left test happens inside this pass.
 */
#include "race/race_hud.h"

#include "kit/kit.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/frame_pacer.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_clocks.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/car_catalogue.h"
#include "records/course_index.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"

namespace {

unsigned White() { return GetColor(255, 255, 255); }
unsigned LabelRed() { return GetColor(255, 50, 50); }
unsigned Red() { return GetColor(255, 0, 0); }

// By course group (course mod 3): beginner, advance, expert.
const int SectionsPerLap[3] = {2, 3, 5};
const int GroupLaps[3] = {5, 4, 2};

// A negative course number falls back to the beginner group, so the tables below are never indexed
// under 0.
int CourseGroup() {
  const int group = CourseInfo.course % 3;
  return group < 0 ? 0 : group;
}

int SectionCount() { return SectionsPerLap[CourseGroup()]; }

// Lap k's time is the sum of its sections' slots.
int LapTime(const int* slots, int lap) {
  const int sections = SectionCount();
  int sum = 0;
  // Example: an advance course has 3 sections, so lap 2 sums slots 3, 4 and 5.
  for (int slot = (lap - 1) * sections; slot < lap * sections; ++slot) sum += slots[slot];
  return sum;
}

// The saved record's section times use the same slot layout as the live clock, so a lap of the
// record is summed the same way.
int RecordLapTime(int lap) { return LapTime(SaveData.courseRecords[CourseInfo.course].sectionTimes, lap); }

void DrawTime(int x, int y, int font, const char* format, int ms) {
  // Both time drawers fill the shared SplitTime fields first and then pass minutes, seconds and
  // milliseconds to a format that takes those three in that order.
  SplitMilliseconds(ms);
  DrawFormatStringToHandle(x, y, White(), font, format, SplitTime.minutes, SplitTime.seconds, SplitTime.milliseconds);
}

void DrawTimeInDefaultFont(int x, int y, const char* format, int ms) {
  SplitMilliseconds(ms);
  DrawFormatString(x, y, White(), format, SplitTime.minutes, SplitTime.seconds, SplitTime.milliseconds);
}

// Slower than the reference in white with a plus, faster in red with a minus.
void DrawDifference(int x, int y, int difference, const char* slowerFormat, const char* fasterFormat) {
  SplitMilliseconds(difference);
  const int minutes = SplitTime.minutes, seconds = SplitTime.seconds, milliseconds = SplitTime.milliseconds;
  // The sign is judged on the sum of the three parts, so a difference of exactly 0 shows in white
  // with a plus. The faster case negates each part so that the minus format prints positive
  // numbers.
  if (minutes + seconds + milliseconds >= 0) {
    DrawFormatStringToHandle(x, y, White(), HudAssets.fontEdge, slowerFormat, minutes, seconds, milliseconds);
  } else {
    DrawFormatStringToHandle(x, y, Red(), HudAssets.fontEdge, fasterFormat, -minutes, -seconds, -milliseconds);
  }
}

// Every end banner uses this one 380 by 50 slot at y 200, sliding with the bannerX that the ending
// sequences move.
void DrawBanner(int image) { DrawExtendGraph(RaceState.bannerX, 200, RaceState.bannerX + 380, 250, image, TRUE); }

void DrawDrivingTexts() {
  const unsigned handlingColours[3] = {GetColor(100, 255, 0), GetColor(255, 100, 0), GetColor(0, 100, 255)};
  // The gear is drawn only for handling types 0 to 2, each in its own colour; any other type
  // leaves it out.
  if (CarSpec.handlingType >= 0 && CarSpec.handlingType <= 2) {
    DrawFormatStringToHandle(594, 388, handlingColours[CarSpec.handlingType], HudAssets.font40, "%d",
                             DriveState.gear);
  }
  DrawFormatStringToHandle(530, 433, White(), HudAssets.font40, "%4.0f", static_cast<double>(DriveState.kmh));
  // A transmission value other than 0 or 1 shows neither label.
  if (DriveState.transmission == 1) DrawFormatString(559, 403, GetColor(255, 255, 0), "MT");
  if (DriveState.transmission == 0) DrawFormatString(559, 403, GetColor(0, 255, 255), "AT");
  DrawFormatString(615, 458, White(), "km");

  const unsigned orange = GetColor(255, 125, 55);
  DrawFormatStringToHandle(40, 10, LabelRed(), HudAssets.font12Edge, "L A P");
  // "%2.0d" prints blanks for 0, where the 1 below stands in before the first crossing.
  DrawFormatStringToHandle(20, 25, orange, HudAssets.font26Edge, "%2.0d", PlayerLap.lapCount);
  DrawFormatStringToHandle(50, 25, orange, HudAssets.font26Edge, "/");
  DrawFormatStringToHandle(70, 25, orange, HudAssets.font26Edge, "%d", CourseInfo.laps);
  if (PlayerLap.lapCount < 1) DrawFormatStringToHandle(20, 25, orange, HudAssets.font26Edge, "%2.0d", 1);
  DrawFormatStringToHandle(20, 53, LabelRed(), HudAssets.font12Edge, "TOTAL");
  DrawFormatStringToHandle(20, 93, LabelRed(), HudAssets.font12Edge, "SECTION");
}

// Lap 1's line sits at y 111 and each later lap 20 pixels lower, so lap 3 is at y 151.
int TimeListY(int lap) { return 111 + 20 * (lap - 1); }

void DrawLapLine(int lap) {
  SplitMilliseconds(LapTime(RaceClock.sectionTimes, lap));
  DrawFormatStringToHandle(12, TimeListY(lap), White(), HudAssets.fontEdge, "%d %02d'%02d'%03d", lap,
                           SplitTime.minutes, SplitTime.seconds, SplitTime.milliseconds);
}

void DrawTimeList() {
  // Nothing is listed once the player's lap count has passed CourseInfo.laps, that is, after the
  // last crossing.
  if (PlayerLap.lapCount >= CourseInfo.laps + 1) return;
  // The list's length comes from the course group, not from CourseInfo.laps.
  const int laps = GroupLaps[CourseGroup()];
  const int font = HudAssets.fontEdge;
  if (RaceState.raceRunning == 0) {
    if (PlayerLap.lapCount >= 1) return;  // a race-out has begun
    // Before GO, a zero total and the bare lap numbers are shown.
    DrawFormatStringToHandle(12, 71, White(), font, "00'00'000");
    for (int lap = 1; lap <= laps; ++lap) DrawFormatStringToHandle(12, TimeListY(lap), White(), font, "%d", lap);
    return;
  }
  DrawTime(12, 71, font, "%02d'%02d'%03d", RaceClock.totalTime);
  // Lap 1's line is always drawn while the race runs. Later laps show only their number until
  // reached, and then the loop below draws the full line, which starts with the same number, over
  // it.
  DrawLapLine(1);
  for (int lap = 2; lap <= laps; ++lap) DrawFormatStringToHandle(12, TimeListY(lap), White(), font, "%d", lap);
  // The current lap's line runs with the clock; completed laps stand still.
  for (int lap = 2; lap <= PlayerLap.lapCount && lap <= laps; ++lap) DrawLapLine(lap);
}

// Where each car's name sits under PLAYER and RIVAL, by car id, so that it ends near the right edge.
const int CarNameX[CarCount] = {520, 550, 530, 530, 510, 520, 530, 550, 520,
                                490, 530, 530, 520, 500, 560, 520, 520, 550};

void DrawCarName(int carId, int y) {
  if (carId < 0 || carId >= CarCount) return;
  DrawFormatStringToHandle(CarNameX[carId], y, White(), HudAssets.font12Edge, "%s", CarCatalogue[carId].displayName);
}

void DrawCarNames() {
  DrawFormatStringToHandle(540, 20, LabelRed(), HudAssets.font12Edge, "PLAYER");
  DrawFormatStringToHandle(540, 60, LabelRed(), HudAssets.font12Edge, "RIVAL");
  DrawCarName(CarSpec.carId, 40);
  // The rival's car id is looked up through RivalCarOrder; an entry outside that table draws no
  // name.
  if (RivalCar.entry >= 0 && RivalCar.entry < RivalCarOrderCount) DrawCarName(RivalCarOrder[RivalCar.entry], 80);
}

// The player's time to the last passed checkpoint against the record run's to the same point.
void DrawRecordAndDifference() {
  // A course outside the known set has no record, so neither the top time nor the difference is
  // shown.
  if (!IsKnownCourse(CourseInfo.course)) return;
  const CourseRecord& record = SaveData.courseRecords[CourseInfo.course];
  DrawFormatStringToHandle(540, 20, LabelRed(), HudAssets.font12Edge, "TOP TIME");
  DrawTime(525, 40, HudAssets.fontEdge, "%02d'%02d'%03d", record.bestTotal);
  DrawFormatStringToHandle(525, 60, LabelRed(), HudAssets.font12Edge, "DIFFERENCE");
  // Until the first checkpoint of lap 1 there is nothing to compare, so a dashed placeholder is
  // shown.
  if (PlayerLap.lapCount <= 1 && PlayerLap.sector < 1) {
    DrawFormatStringToHandle(510, 80, White(), HudAssets.fontEdge, "±--'--'---");
    return;
  }
  const int sections = SectionCount();
  // Example: on an advance course (3 sections), lap 2 sector 1 gives 4 passed slots, so slots 0 to
  // 3 are summed. The clamp keeps the count within the course's slots after the last lap.
  int passed = (PlayerLap.lapCount - 1) * sections + PlayerLap.sector;
  const int slots = GroupLaps[CourseGroup()] * sections;
  if (passed > slots) passed = slots;
  int difference = 0;
  // A positive sum means the player is behind the record run at this point.
  for (int slot = 0; slot < passed; ++slot) difference += RaceClock.sectionTimes[slot] - record.sectionTimes[slot];
  DrawDifference(510, 80, difference, "＋%02d'%02d'%03d", "－%02d'%02d'%03d");
}

void DrawTimeLeft() {
  const int font = HudAssets.font40Edge;
  if (RaceState.raceOutPhase == RACE_OUT_NONE) {
    // Before GO the whole budget is shown. Once running, 10 or more is drawn in white, and 1 to 9
    // in red, shifted 10 pixels right.
    if (RaceState.raceRunning == 0) {
      DrawFormatStringToHandle(300, 20, White(), font, "%d", CourseInfo.timeBudget);
    } else {
      // At 0 or less the race-out begins and the "0" below takes over.
      const int timeLeft = UpdateTimeLeft();
      if (timeLeft > 9) {
        DrawFormatStringToHandle(300, 20, White(), font, "%d", timeLeft);
      } else if (timeLeft > 0) {
        DrawFormatStringToHandle(310, 20, Red(), font, "%d", timeLeft);
      }
    }
  }
  if (RaceState.raceOutPhase >= RACE_OUT_SLOWING) DrawFormatStringToHandle(310, 20, Red(), font, "0");
}

// TIME enters from the left once EXTENTION has come in from the right; both creep through the last
// 50 pixels and then leave the way they came.
void DrawExtensionBanner() {
  // Both positions live in HudAssets, so the animation carries over from frame to frame. right is
  // TIME's right edge and x is the extension image's left edge.
  int& right = HudAssets.timeImageRight;
  int& x = HudAssets.extensionImageX;
  if (RaceState.extensionBanner == 1) {
    // In state 1 the extension image first comes in by 30 a frame until x is at most 560. Only
    // then does TIME start moving with it: 30 a frame while x is above 250, then 1 a frame down to
    // 200.
    if (x > 560) x -= 30;
    if (x <= 560) {
      if (x > 250) {
        right += 30;
        x -= 30;
      }
      if (x > 200 && x <= 250) {
        right += 1;
        x -= 1;
      }
    }
  }
  // This test runs in every state; the reset of x to 640 on going idle keeps it from restarting
  // the exit.
  if (x <= 200) RaceState.extensionBanner = 2;
  if (RaceState.extensionBanner == 2) {
    // Both leave at 50 a frame, and the banner goes idle only once TIME's right edge is below 0.
    right -= 50;
    x += 50;
    if (right < 0) RaceState.extensionBanner = 0;
  }
  // Both images are drawn every frame, even when idle, when the reset positions keep them off
  // screen.
  DrawExtendGraph(right - 300, 100, right, 145, HudAssets.timeImage, TRUE);
  DrawExtendGraph(x, 145, x + 380, 190, HudAssets.extensionImage, TRUE);
  if (RaceState.extensionBanner == 0) {
    right = 0;
    x = 640;
  }
}

// Follows the extension banner out; it keeps its last position, just off screen, for the next one.
void DrawLapBanner() {
  int& x = HudAssets.lapImageX;
  // A requested lap banner waits until the extension banner is leaving and its x has passed 500,
  // so the two never fill the y 145 row together.
  if (RaceState.lapBanner == 1 && RaceState.extensionBanner == 2 && HudAssets.extensionImageX > 500) {
    RaceState.lapBanner = 2;
  }
  const int lapsLeft = CourseInfo.laps - PlayerLap.lapCount;
  if (RaceState.lapBanner == 2) {
    // The large number is lapsLeft + 1. For example, with 3 laps and lapCount 1, lapsLeft is 2 and
    // 3 is shown.
    if (lapsLeft > 0) DrawFormatStringToHandle(150, 130, LabelRed(), HudAssets.font60Edge, "%d", lapsLeft + 1);
    if (x > 260) x -= 30;
    if (x <= 260 && x > 200) x -= 1;
  }
  // Reaching 200 turns the banner round on the same frame. In state 3 it leaves at 50 a frame
  // until it passes 640, and then it returns to idle.
  if (x <= 200) {
    RaceState.lapBanner = 3;
    x += 50;
  } else if (RaceState.lapBanner == 3) {
    x += 50;
  }
  if (x > 640 && RaceState.lapBanner == 3) RaceState.lapBanner = 0;
  // The image follows lapsLeft: the laps-to-go image while laps remain, the final-lap image at 0,
  // and nothing below 0.
  if (lapsLeft > 0) {
    DrawExtendGraph(x, 145, x + 380, 190, HudAssets.lapsToGoImage, TRUE);
  } else if (lapsLeft == 0) {
    DrawExtendGraph(x, 145, x + 380, 190, HudAssets.finalLapImage, TRUE);
  }
}

void DrawRaceDisplay() {
  DrawDrivingTexts();
  DrawTimeList();
  // The names and the record share the top-right corner, and only one of the two modes draws each.
  if (RaceState.mode == GAME_MODE_VS_BATTLE) DrawCarNames();
  if (RaceState.mode == GAME_MODE_TIME_ATTACK) DrawRecordAndDifference();
  DrawTimeLeft();
  DrawExtensionBanner();
  DrawLapBanner();
}

// The result panel builds up item by item as the time since the finish passes each threshold.
void DrawWinResult(int sinceFinish) {
  // Thresholds in ms since the finish: the win text at 6000, its label at 6500, the win count at
  // 8000 and the total at 8500.
  if (sinceFinish > 6000) DrawFormatStringToHandle(260, 140, LabelRed(), HudAssets.font26Edge, "YOU WIN!");
  if (sinceFinish > 6500) DrawFormatStringToHandle(200, 200, LabelRed(), HudAssets.fontEdge, "総勝利数");
  // This race's win is counted in only at the X press.
  if (sinceFinish > 8000) {
    DrawFormatStringToHandle(290, 180, LabelRed(), HudAssets.font40Edge, "%3d 勝", WinsWithThisWin());
  }
  if (sinceFinish > 8500) DrawTimeInDefaultFont(250, 240, "TOTAL %02d'%02d'%03d", RaceClock.totalTime);
}

void DrawTimeAttackResult(int sinceFinish) {
  // The time-attack panel needs a known course for the record it compares against, and it starts
  // only after 6000 ms.
  if (!IsKnownCourse(CourseInfo.course) || sinceFinish <= 6000) return;
  const int best = SaveData.courseRecords[CourseInfo.course].bestTotal;
  // Only a strictly lower total counts; equalling the record shows no banner.
  if (RaceClock.totalTime < best) DrawFormatString(280, 140, Red(), "NEW RECORD!!");
  DrawTimeInDefaultFont(180, 160, "TOTAL %02d'%02d'%03d", RaceClock.totalTime);
  DrawDifference(330, 160, RaceClock.totalTime - best, "[＋%02d'%02d'%03d]", "[－%02d'%02d'%03d]");
  const int laps = GroupLaps[CourseGroup()];
  // Laps appear one every 200 ms: lap k once sinceFinish passes 6000 + 200k, at y 180 + 20k, so
  // lap 2 comes at 6400 ms on y 220. The loop stops at the first lap not yet due.
  for (int lap = 1; lap <= laps && sinceFinish > 6000 + 200 * lap; ++lap) {
    const int y = 180 + 20 * lap;
    const int lapTime = LapTime(RaceClock.sectionTimes, lap);
    SplitMilliseconds(lapTime);
    DrawFormatString(180, y, White(), "LAP%d %02d'%02d'%03d", lap, SplitTime.minutes, SplitTime.seconds,
                     SplitTime.milliseconds);
    // Each lap is compared with the same lap of the saved record, so the sign reads the same way
    // as the total's difference.
    DrawDifference(330, y, lapTime - RecordLapTime(lap), "[＋%02d'%02d'%03d]", "[－%02d'%02d'%03d]");
  }
}

void DrawResultPanel() {
  const int sinceFinish = RaceClock.sinceFinish;
  // The background appears 100 ms before the first item at 6000, so no text is shown without it.
  if (sinceFinish > 5900) {
    DrawExtendGraph(140, 80, 500, 340, HudAssets.resultBackImage, TRUE);
    DrawExtendGraph(140, 80, 500, 130, HudAssets.resultImage, TRUE);
  }
  if (RaceState.mode == GAME_MODE_VS_BATTLE) DrawWinResult(sinceFinish);
  if (RaceState.mode == GAME_MODE_TIME_ATTACK) DrawTimeAttackResult(sinceFinish);
  // The X prompt appears at 9500 ms, matching the point where the result phase accepts X.
  if (sinceFinish > 9500) DrawFormatString(290, 320, White(), "X = 進む");
}

// One announcement: the exact win count that triggers it, its left x, and its text.
struct UnlockMessage {
  int wins;
  int x;
  const char* text;
};

// The win counts at which a limit rises; the level rise at 70 wins shares its message with the car.
const UnlockMessage UnlockMessages[] = {
    {5, 210, "選択できるボディカラーが増えました。"},
    {20, 210, "選択できるボディカラーが増えました。"},
    {50, 210, "選択できるボディカラーが増えました。"},
    {10, 210, "COMカーのレベルが上がりました。"},
    {25, 210, "COMカーのレベルが上がりました。"},
    {35, 210, "COMカーのレベルが上がりました。"},
    {45, 210, "COMカーのレベルが上がりました。"},
    {15, 210, "新しい車種が使用可能になりました。"},
    {40, 210, "新しい車種が使用可能になりました。"},
    {70, 210, "新しい車種が使用可能になりました。"},
    {30, 140, "特定車種のチューンドモデルが選べるようになりました。"},
};

void DrawUnlockMessage() {
  for (const UnlockMessage& message : UnlockMessages) {
    // Only an exact match shows a message, so each one appears only while the saved count equals
    // its threshold. All the thresholds differ, so at most one line is drawn.
    if (message.wins == SaveData.winCount) {
      DrawFormatStringToHandle(message.x, 380, LabelRed(), HudAssets.font12Edge, "%s", message.text);
    }
  }
}

void DrawFinishBanners() {
  const bool vsBattle = RaceState.mode == GAME_MODE_VS_BATTLE;
  // Up to the result panel phase, the finish banner (or the win banner in VS BATTLE) stays up with
  // the panel over it.
  if (RaceState.finishPhase <= FINISH_RESULT_PANEL) {
    DrawBanner(vsBattle ? HudAssets.youWinImage : HudAssets.finishImage);
    // Z hides the panel so the player can look at the scene.
    if (!KeyHeld(KEY_INPUT_Z)) DrawResultPanel();
  }
  // Only progress that reached the file is announced; a write still failing says so in its place.
  const bool written = RaceState.saveState == 2;
  const bool pending = RaceState.saveState == 1;
  // The save notice shows for the first 2000 ms after closing begins; saveState 0 shows nothing.
  if ((written || pending) && RaceClock.sinceClosing < 2000) {
    DrawFormatStringToHandle(270, 360, LabelRed(), HudAssets.font12Edge, written ? "セーブしました" : "PROGRESS NOT SAVED");
  }
  if (RaceState.finishPhase >= FINISH_CLOSING_IN) {
    DrawBanner(HudAssets.gameOverImage);
    // Unlock messages appear only in VS BATTLE with a written save, since the win count they test
    // is the saved one.
    if (vsBattle && written) DrawUnlockMessage();
  }
}

void DrawRaceOutBanners() {
  // In phases 1 to 3 the banner shows how the race ended. In VS BATTLE, a rival whose lap count
  // has passed the course's laps means a loss; anything else means time is up.
  if (RaceState.raceOutPhase >= RACE_OUT_SLOWING && RaceState.raceOutPhase <= RACE_OUT_BANNER_OUT) {
    const bool rivalWon = RaceState.mode == GAME_MODE_VS_BATTLE && RivalCar.lap.lapCount >= CourseInfo.laps + 1;
    DrawBanner(rivalWon ? HudAssets.youLoseImage : HudAssets.timeIsUpImage);
  }
  if (RaceState.raceOutPhase >= RACE_OUT_CLOSING_IN) DrawBanner(HudAssets.gameOverImage);
}

}  // namespace

void DrawRaceHud() {
  // The frame rate is drawn in every phase, including after the race has ended.
  DrawFormatStringToHandle(540, 0, White(), HudAssets.font12Edge, "FPS %.1f", GetFrameRate());
  // The running display is drawn only while the race is undecided. The finish banners need both
  // raceOver and the player past the last lap, so a race-out never shows them.
  if (RaceState.raceOver == 0) DrawRaceDisplay();
  if (RaceState.raceOver == 1 && PlayerLap.lapCount >= CourseInfo.laps + 1) DrawFinishBanners();
  // The race-out banners test their own phase, so they are called every frame.
  DrawRaceOutBanners();
}
