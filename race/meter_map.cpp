/*
 * Loads the head-up display's images, fonts and course map, resets the race's banner, phase and
 * clock fields, then each frame moves and draws the tachometer needle and the course map. The
 * needle's angle comes from one of two modes, gear or drift, and on non-beginner courses the
 * standing-start rule may then override it in the same frame. LoadRaceHud reads CourseInfo.course
 * and RaceState.mode, which LoadPlayerCar fills in from the race settings, and it sets the needle
 * limits that every mode clamps to, so it must run before the first DrawMeterAndMap.
 */
#include "race/meter_map.h"

#include <cmath>

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/player_car_setup.h"
#include "race/race_clocks.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/car_catalogue.h"
#include "records/course_index.h"
#include "records/key_counts.h"
#include "records/race_settings.h"

HudAssetsRecord HudAssets;

// Only the two entries flagged vsBattleOnly are skipped outside VS BATTLE; their handles then keep
// whatever value they held before.
const HudImageFile HudImages[] = {
    {&HudAssets.meterImage, "Graph\\meter1.png", false},
    {&HudAssets.timeImage, "Graph\\TIME.png", false},
    {&HudAssets.extensionImage, "Graph\\EXTENTION.png", false},
    {&HudAssets.lapsToGoImage, "Graph\\lapstogo.png", false},
    {&HudAssets.finalLapImage, "Graph\\finallap.png", false},
    {&HudAssets.finishImage, "Graph\\FINISH!.png", false},
    {&HudAssets.timeIsUpImage, "Graph\\TIME IS UP.png", false},
    {&HudAssets.youWinImage, "Graph\\YOU WIN.png", true},
    {&HudAssets.youLoseImage, "Graph\\YOU LOSE.png", true},
    {&HudAssets.resultImage, "Graph\\RESULT.png", false},
    {&HudAssets.resultBackImage, "Graph\\RESULTback.png", false},
    {&HudAssets.gameOverImage, "Graph\\GAME OVER.png", false},
};

// Indexed by course: 0 to 2 are the forward courses, 3 to 5 their reverse.
const char* const CourseMapFiles[CourseCount] = {
    "Graph\\beginnermap.png",    "Graph\\advancemap.png",    "Graph\\expertmap.png",
    "Graph\\beginnerRevmap.png", "Graph\\advanceRevmap.png", "Graph\\expertRevmap.png",
};

namespace {

// Radians of needle per km/h in each gear: a higher gear turns the needle less.
const double NeedlePerKmh[2][CourseCount] = {
    {0.035, 0.0233, 0.0183, 0.0149, 0.0131, 0.0},
    {0.035, 0.0258, 0.0208, 0.0175, 0.0148, 0.0131},
};

// How world x and z land on the course map images; a reverse course differs only in x0.
struct CourseMapScale {
  // x0 and y0 are map pixels, xc and zc world coordinates, and sx and sz world units per pixel.
  // For course 0 at the player's start (x 0, z -13300): x = 136 - 8090 / 243 ≈ 102, and y = 284 +
  // 37540 / 247 ≈ 435.
  double x0, xc, sx, y0, zc, sz;
};

const CourseMapScale CourseMapScales[CourseCount] = {
    {136, 8090, 243, 284, 24240, 247},  {197, 26840, 240, 291, 21480, 252}, {182, 38670, 383, 288, 26300, 376},
    {132, 8090, 243, 284, 24240, 247},  {227, 26840, 240, 291, 21480, 252}, {220, 38670, 383, 288, 26300, 376},
};

bool ThrottleHeld() { return KeyHeld(KEY_INPUT_X); }

// The needle's rest angle plus the gear's turn for the km/h.
double GearNeedle(double perKmh) { return HudAssets.pi / 3.0 * 1.5 + DriveState.kmh * perKmh; }

// A gearbox other than five or six, or a gear out of range, leaves the needle where it was.
void FollowGear() {
  const int gearbox = CarSpec.gearbox;
  const int gear = DriveState.gear;
  const int gears = gearbox == GEARBOX_SIX ? 6 : 5;
  if ((gearbox == GEARBOX_FIVE || gearbox == GEARBOX_SIX) && gear >= 1 && gear <= gears) {
    HudAssets.needleAngle = GearNeedle(NeedlePerKmh[gearbox][gear - 1]);
  }
  // Holding the current reading as the drift base lets a drift start from the needle's present
  // position instead of jumping.
  HudAssets.driftNeedleBase = HudAssets.needleAngle;
  HudAssets.driftNeedleOffset = 0.0;
}

// A drift frees the needle from the gear: the throttle winds it up, letting go lets it sink.
void FollowDrift() {
  // The base stays fixed through the drift because only FollowGear sets it. The throttle adds 0.04
  // rad per frame below the stop, and letting go removes 0.02 above the rest.
  if (ThrottleHeld()) {
    if (HudAssets.needleAngle < HudAssets.needleMax) HudAssets.driftNeedleOffset += 0.04;
  } else if (HudAssets.needleAngle > HudAssets.needleMin) {
    HudAssets.driftNeedleOffset -= 0.02;
  }
  HudAssets.needleAngle = HudAssets.driftNeedleBase + HudAssets.driftNeedleOffset;
  if (HudAssets.needleAngle >= HudAssets.needleMax) {
    HudAssets.needleAngle = HudAssets.needleMax;
    HudAssets.driftNeedleOffset -= 0.08;  // knocks back from the stop
  }
  if (HudAssets.needleAngle <= HudAssets.needleMin) HudAssets.needleAngle = HudAssets.needleMin;
}

// On a standing start the engine revs freely before GO; after GO the needle sinks from there until
// the first gear's reading catches up.
void FollowStandingStart() {
  // Before GO the needle is revFactor × pi. revFactor is clamped to 0.5..2.0, which gives pi/2
  // (the rest) up to 2pi, inside needleMax.
  if (RaceState.raceRunning == 0 && PlayerLap.lapCount == 0) {
    HudAssets.revFactor += ThrottleHeld() ? 0.01 : -0.01;
    HudAssets.needleAngle = HudAssets.revFactor * HudAssets.pi;
    if (HudAssets.needleAngle >= HudAssets.needleMax) HudAssets.needleAngle = HudAssets.needleMax;
    if (HudAssets.needleAngle <= HudAssets.needleMin) HudAssets.needleAngle = HudAssets.needleMin;
    if (HudAssets.revFactor < 0.5) HudAssets.revFactor = 0.5;
    if (HudAssets.revFactor > 2.0) HudAssets.revFactor = 2.0;
  }
  // This overrides FollowGear's reading from the same frame for as long as the revved angle is
  // higher, always comparing against the first gear of the five-gear row. Once the gear reading is
  // the larger, FollowGear's value stands.
  if (RaceState.raceRunning == 1 && PlayerLap.lapCount <= 1) {
    const double revving = HudAssets.revFactor * HudAssets.pi;
    if (revving > GearNeedle(NeedlePerKmh[GEARBOX_FIVE][0])) {
      HudAssets.needleAngle = revving;
      HudAssets.revFactor -= 0.01;
    }
  }
}

// These are exactly the courses with course % 3 != 0, the non-beginner ones.
bool StandingStart(int course) { return course == 1 || course == 2 || course == 4 || course == 5; }

void DrawMapDot(const VECTOR& position, unsigned colour) {
  const int course = CourseInfo.course;
  // An unknown course has no scale, so no dot is drawn.
  if (!IsKnownCourse(course)) return;
  const CourseMapScale& scale = CourseMapScales[course];
  const int x = static_cast<int>(scale.x0 - (scale.xc - position.x) / scale.sx);
  const int y = static_cast<int>(scale.y0 + (scale.zc - position.z) / scale.sz);
  DrawCircle(x, y, 8, colour, TRUE);
}

}  // namespace

// Bilinear mode smooths the images, which DrawMeterAndMap stretches to fixed rectangles.
void LoadRaceHud() {
  SetDrawMode(DX_DRAWMODE_BILINEAR);

  for (const HudImageFile& image : HudImages) {
    if (!image.vsBattleOnly || RaceState.mode == GAME_MODE_VS_BATTLE) *image.handle = LoadGraph(image.file, FALSE);
  }
  const int course = CourseInfo.course;
  // -1 marks an unknown course, for which there is no map file.
  HudAssets.courseMapImage = IsKnownCourse(course) ? LoadGraph(CourseMapFiles[course], FALSE) : -1;

  HudAssets.font40 = CreateFontToHandle(nullptr, 40, 7);
  HudAssets.font12Edge = CreateFontToHandle(nullptr, 12, -1, DX_FONTTYPE_EDGE);
  HudAssets.font26Edge = CreateFontToHandle(nullptr, 26, 3, DX_FONTTYPE_EDGE);
  HudAssets.font40Edge = CreateFontToHandle(nullptr, 40, 7, DX_FONTTYPE_EDGE);
  HudAssets.font60Edge = CreateFontToHandle(nullptr, 60, 8, DX_FONTTYPE_EDGE);
  HudAssets.fontEdge = CreateFontToHandle(nullptr, -1, -1, DX_FONTTYPE_EDGE);

  // Six decimals, as the meter and the wall angle have always used it.
  HudAssets.pi = 3.141592;
  // The rest angle pi/2 equals GearNeedle at 0 km/h. With y growing downward on screen, it points
  // straight down.
  HudAssets.needleAngle = 1.570796;
  HudAssets.needleMin = 1.570796;
  // The needle sweeps 4.74 rad from the rest to the stop.
  HudAssets.needleMax = 6.310796;
  // 0.5 × pi puts a standing start's needle at the rest.
  HudAssets.revFactor = 0.5;
  HudAssets.driftNeedleBase = 0.0;
  HudAssets.timeImageRight = 0;
  // 640 is the screen's right edge, where the banners wait before sliding in.
  HudAssets.extensionImageX = 640;
  HudAssets.lapImageX = 640;

  RaceState.finishPhase = FINISH_NONE;
  RaceState.raceOutPhase = RACE_OUT_NONE;
  RaceState.extensionBanner = 0;
  RaceState.saveState = 0;
  RaceState.bannerX = 640;
  RaceClock.totalTime = 0;
  for (int& section : RaceClock.sectionTimes) section = 0;
  RaceClock.sinceFinish = 0;
  RaceClock.sinceRaceOut = 0;
}

// The drift mode runs while either drift flag is set; otherwise the gear mode runs.
void DrawMeterAndMap() {
  if (DriveState.driftLeft == 0 && DriveState.driftRight == 0) {
    FollowGear();
  } else {
    FollowDrift();
  }
  if (StandingStart(CourseInfo.course)) FollowStandingStart();

  // The engine sound reads the angle even once nothing is drawn.
  if (RaceState.raceOver != 0) return;
  DrawExtendGraph(452, 291, 636, 475, HudAssets.meterImage, TRUE);
  // The needle pivots on the meter image's centre (544, 383) with length 75. At pi/2 its tip is at
  // (544, 458).
  const int needleX = static_cast<int>(544 + 75 * std::cos(HudAssets.needleAngle));
  const int needleY = static_cast<int>(383 + 75 * std::sin(HudAssets.needleAngle));
  DrawLine(544, 383, needleX, needleY, GetColor(255, 0, 0), 1);
  // The map is stretched to 200 × 200 pixels, which is the area the map scales place the dots in.
  DrawExtendGraph(0, 275, 200, 475, HudAssets.courseMapImage, TRUE);
  if (RaceState.mode == GAME_MODE_VS_BATTLE) DrawMapDot(RivalCar.position, GetColor(0, 255, 0));
  // The player's red dot is drawn after the rival's green one, so it stays on top where they
  // overlap.
  DrawMapDot(CarPose.position, GetColor(255, 0, 0));
}
