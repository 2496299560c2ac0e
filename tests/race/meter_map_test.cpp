/*
 * Tests for the race HUD's meter and course map. Each test uses the HudTest fixture's LoadRace to
 * set up a race, then sets fields of the shared records (CarSpec, DriveState, HudAssets,
 * RaceState, RaceClock). It then calls LoadRaceHud once, or DrawMeterAndMap once per frame.
 * Results are read from the calls the headless kit recorded (CallsOf, HeadlessCalls, DrawnImages)
 * or from the needle and drift fields that carry over between frames. Each frame's needle angle
 * depends on the previous one, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_clocks.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/car_catalogue.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "tests/race/hud_fixture.h"

namespace {

using MeterMapTest = HudTest;

// Rest is the value LoadRaceHud gives both needleAngle and needleMin, exactly half the 3.141592 it
// stores as pi. Stop is the needleMax it sets, and the needle is held at Stop whenever a step
// would pass it.
constexpr double Rest = 1.570796;
constexpr double Stop = 6.310796;

TEST_F(MeterMapTest, LoadsTheImagesAndFontsAndPutsTheRaceEndBackToItsStart) {
  const struct {
    int mode, course;
    const char* map;
  } cases[] = {
      {GAME_MODE_VS_BATTLE, 0, "Graph\\beginnermap.png"},    {GAME_MODE_TIME_ATTACK, 1, "Graph\\advancemap.png"},
      {GAME_MODE_VS_BATTLE, 2, "Graph\\expertmap.png"},      {GAME_MODE_TIME_ATTACK, 3, "Graph\\beginnerRevmap.png"},
      {GAME_MODE_VS_BATTLE, 4, "Graph\\advanceRevmap.png"},  {GAME_MODE_TIME_ATTACK, 5, "Graph\\expertRevmap.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    LoadRace(c.mode, c.course);
    // What the previous race left behind.
    RaceState.finishPhase = 6;
    RaceState.raceOutPhase = 3;
    RaceState.extensionBanner = 2;
    RaceState.saveState = 2;
    RaceState.bannerX = 700;
    RaceState.lapBanner = 3;
    RaceClock.totalTime = 5;
    RaceClock.sectionTimes[11] = 6;
    RaceClock.sinceFinish = 7;
    RaceClock.sinceRaceOut = 8;
    RaceClock.sinceClosing = 9;
    HudAssets.needleAngle = 4.0;
    HudAssets.revFactor = 1.7;
    HudAssets.lapImageX = 650;
    // Calls are cleared just before LoadRaceHud, so only its own loads and font creations are
    // checked below, not those of LoadRace.
    HeadlessClearCalls();
    LoadRaceHud();

    ASSERT_FALSE(HeadlessCalls().empty());
    EXPECT_EQ(HeadlessCalls()[0].op, "SetDrawMode");
    EXPECT_EQ(HeadlessCalls()[0].i[0], DX_DRAWMODE_BILINEAR);
    std::vector<std::string> files = {"Graph\\meter1.png",   "Graph\\TIME.png",     "Graph\\EXTENTION.png",
                                      "Graph\\lapstogo.png", "Graph\\finallap.png", "Graph\\FINISH!.png",
                                      "Graph\\TIME IS UP.png"};
    // The win and lose banners are loaded only in VS_BATTLE, between TIME IS UP and RESULT. The
    // course's own map is always the last load.
    if (c.mode == GAME_MODE_VS_BATTLE) files.insert(files.end(), {"Graph\\YOU WIN.png", "Graph\\YOU LOSE.png"});
    files.insert(files.end(), {"Graph\\RESULT.png", "Graph\\RESULTback.png", "Graph\\GAME OVER.png", c.map});
    std::vector<std::string> loaded;
    for (const kit::KitCall& call : CallsOf("LoadGraph")) {
      loaded.push_back(call.text);
      EXPECT_GT(call.handle, 0) << call.text;
    }
    EXPECT_EQ(loaded, files);
    // The handle of the last LoadGraph is the one kept as courseMapImage, which the draw test
    // expects for the map rectangle.
    EXPECT_EQ(CallsOf("LoadGraph").back().handle, HudAssets.courseMapImage);

    const struct {
      int* field;
      int size, thickness, type;
    } fonts[] = {
        {&HudAssets.font40, 40, 7, -1},
        {&HudAssets.font12Edge, 12, -1, DX_FONTTYPE_EDGE},
        {&HudAssets.font26Edge, 26, 3, DX_FONTTYPE_EDGE},
        {&HudAssets.font40Edge, 40, 7, DX_FONTTYPE_EDGE},
        {&HudAssets.font60Edge, 60, 8, DX_FONTTYPE_EDGE},
        {&HudAssets.fontEdge, -1, -1, DX_FONTTYPE_EDGE},
    };
    // Exactly six fonts must be created in this order. The arguments i[0] to i[3] are size,
    // thickness, font type and a last value of -1.
    const auto created = CallsOf("CreateFontToHandle");
    ASSERT_EQ(created.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(created[i].handle, *fonts[i].field) << i;
      EXPECT_GT(created[i].handle, 0) << i;
      EXPECT_EQ(created[i].i[0], fonts[i].size) << i;
      EXPECT_EQ(created[i].i[1], fonts[i].thickness) << i;
      EXPECT_EQ(created[i].i[2], fonts[i].type) << i;
      EXPECT_EQ(created[i].i[3], -1) << i;
    }

    // After loading, the needle is at Rest with revFactor 0.5, the banner and image positions are
    // back at 640, and the finish, race-out and save state and most clocks are zero.
    EXPECT_EQ(HudAssets.pi, 3.141592);
    EXPECT_EQ(HudAssets.needleAngle, Rest);
    EXPECT_EQ(HudAssets.needleMin, Rest);
    EXPECT_EQ(HudAssets.needleMax, Stop);
    EXPECT_EQ(HudAssets.revFactor, 0.5);
    EXPECT_EQ(HudAssets.driftNeedleBase, 0.0);
    EXPECT_EQ(HudAssets.timeImageRight, 0);
    EXPECT_EQ(HudAssets.extensionImageX, 640);
    EXPECT_EQ(HudAssets.lapImageX, 640);
    EXPECT_EQ(RaceState.finishPhase, 0);
    EXPECT_EQ(RaceState.raceOutPhase, 0);
    EXPECT_EQ(RaceState.extensionBanner, 0);
    EXPECT_EQ(RaceState.saveState, 0);
    EXPECT_EQ(RaceState.bannerX, 640);
    EXPECT_EQ(RaceState.lapBanner, 3);  // the drive's reset owns it
    EXPECT_EQ(RaceClock.totalTime, 0);
    EXPECT_EQ(RaceClock.sectionTimes[11], 0);
    EXPECT_EQ(RaceClock.sinceFinish, 0);
    EXPECT_EQ(RaceClock.sinceRaceOut, 0);
    EXPECT_EQ(RaceClock.sinceClosing, 9);  // the saved message of the next race relies on it
  }
}

// The angle is Rest plus km/h times a rate for the gear. For example, six gears in gear 3 at 150
// km/h gives Rest + 150 × 0.0208 = 4.690796. Gears outside the table (6 on five gears, 0 and 7 on
// six) leave the 3.0 set before the frame.
TEST_F(MeterMapTest, NeedleFollowsTheGearLawOfTheGearbox) {
  const struct {
    int gearbox, gear;
    float kmh;
    double angle;  // 3.0 where the gear is outside the table and the angle stays
  } cases[] = {
      {GEARBOX_FIVE, 1, 0, Rest},
      {GEARBOX_FIVE, 1, 100, Rest + 3.5},
      {GEARBOX_FIVE, 2, 100, Rest + 2.33},
      {GEARBOX_FIVE, 3, 100, Rest + 1.83},
      {GEARBOX_FIVE, 4, 100, Rest + 1.49},
      {GEARBOX_FIVE, 5, 100, Rest + 1.31},
      {GEARBOX_FIVE, 6, 100, 3.0},
      {GEARBOX_SIX, 1, 100, Rest + 3.5},
      {GEARBOX_SIX, 2, 100, Rest + 2.58},
      {GEARBOX_SIX, 3, 150, 4.690796},
      {GEARBOX_SIX, 4, 100, Rest + 1.75},
      {GEARBOX_SIX, 5, 100, Rest + 1.48},
      {GEARBOX_SIX, 6, 100, Rest + 1.31},
      {GEARBOX_SIX, 0, 100, 3.0},
      {GEARBOX_SIX, 7, 100, 3.0},
  };
  LoadRace(GAME_MODE_VS_BATTLE, 0);  // a rolling start: no revving law
  for (const auto& c : cases) {
    CarSpec.gearbox = c.gearbox;
    DriveState.gear = c.gear;
    DriveState.kmh = c.kmh;
    HudAssets.needleAngle = 3.0;
    HudAssets.driftNeedleOffset = 0.3;
    HoldKey(KEY_INPUT_X, 1);
    DrawMeterAndMap();
    EXPECT_NEAR(HudAssets.needleAngle, c.angle, 1e-9) << c.gearbox << " gear " << c.gear;
    // Whenever the gear law sets the angle, driftNeedleBase takes the same value and the 0.3 drift
    // offset is cleared.
    EXPECT_EQ(HudAssets.driftNeedleBase, HudAssets.needleAngle);
    EXPECT_EQ(HudAssets.driftNeedleOffset, 0.0);
  }
}

TEST_F(MeterMapTest, DrawsTheMeterNeedleAndMapUntilTheRaceIsOver) {
  const struct {
    int gear;
    float kmh;
    int needleX, needleY;
  } cases[] = {
      {1, 0, 544, 457},    // straight down, just short of 458
      {1, 100, 570, 312},  // 5.070796 rad
      {3, 150, 542, 308},  // 4.690796 rad on six gears
  };
  // Each case reloads the race and draws one frame. There must be exactly one red line, starting
  // at (544, 383) with width 1, followed by the meter and then the map at fixed rectangles.
  for (const auto& c : cases) {
    LoadRace(GAME_MODE_TIME_ATTACK, 3);
    CarSpec.gearbox = GEARBOX_SIX;
    DriveState.gear = c.gear;
    DriveState.kmh = c.kmh;
    DrawMeterAndMap();
    const auto lines = CallsOf("DrawLine");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, Red);
    EXPECT_EQ(std::vector<int>(lines[0].i, lines[0].i + 5), (std::vector<int>{544, 383, c.needleX, c.needleY, 1}));
    ASSERT_EQ(DrawnImages().size(), 2u);
    EXPECT_EQ(DrawnImages()[0], (DrawnImage{HudAssets.meterImage, 452, 291, 636, 475}));
    EXPECT_EQ(DrawnImages()[1], (DrawnImage{HudAssets.courseMapImage, 0, 275, 200, 475}));
    EXPECT_EQ(CallsOf("DrawExtendGraph")[0].i[4], TRUE);
  }

  // Once raceOver is set, the kit records no calls at all. The angle still moves: gear 3 on six
  // gears at 200 km/h gives Rest + 4.16.
  RaceState.raceOver = 1;
  DriveState.kmh = 200;
  HeadlessClearCalls();
  DrawMeterAndMap();
  EXPECT_TRUE(HeadlessCalls().empty());
  EXPECT_NEAR(HudAssets.needleAngle, Rest + 200 * 0.0208, 1e-9);  // the engine sound still follows it
}

TEST_F(MeterMapTest, DriftWindsTheNeedleUpAgainstTheStopAndLetsItSinkToRest) {
  LoadRace(GAME_MODE_VS_BATTLE, 0);
  CarSpec.gearbox = GEARBOX_SIX;
  DriveState.gear = 3;
  DriveState.kmh = 150;
  DrawMeterAndMap();
  ASSERT_NEAR(HudAssets.driftNeedleBase, 4.690796, 1e-9);

  DriveState.driftRight = 1;
  DriveState.kmh = 90;  // the gear law no longer runs
  HoldKey(KEY_INPUT_X, 1);
  std::vector<double> angles;
  for (int frame = 0; frame < 45; ++frame) {
    DrawMeterAndMap();
    angles.push_back(HudAssets.needleAngle);
  }
  // The drift winds the needle up by 0.04 a frame from driftNeedleBase: 40 frames give 4.690796 +
  // 1.6 = 6.290796. The next step, 6.330796, is past Stop, so Stop is shown. After that the needle
  // drops 0.06 to 6.250796 and climbs again, a three-frame cycle.
  for (int frame = 0; frame < 40; ++frame) EXPECT_NEAR(angles[frame], 4.690796 + 0.04 * (frame + 1), 1e-9) << frame;
  // Knocked back from the stop, no rise in the frame after it, then up again.
  const double cycle[] = {Stop, 6.250796, 6.290796, Stop, 6.250796};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[40 + i], cycle[i], 1e-9) << i;

  // Releasing X lowers the needle by 0.02 a frame, so 300 more frames would take it 6 lower than
  // 6.210796. It stops at Rest.
  HoldKey(KEY_INPUT_X, 0);
  DrawMeterAndMap();
  EXPECT_NEAR(HudAssets.needleAngle, 6.230796, 1e-9);
  DrawMeterAndMap();
  EXPECT_NEAR(HudAssets.needleAngle, 6.210796, 1e-9);
  for (int frame = 0; frame < 300; ++frame) DrawMeterAndMap();
  EXPECT_EQ(HudAssets.needleAngle, Rest);  // past where the drift began, down to rest
  DriveState.driftRight = 0;
  DriveState.gear = 1;
  DriveState.kmh = 0;
  // One plain frame at 0 km/h resets driftNeedleBase to Rest before the left drift starts.
  DrawMeterAndMap();
  DriveState.driftLeft = 1;
  for (int frame = 0; frame < 5; ++frame) DrawMeterAndMap();
  EXPECT_EQ(HudAssets.needleAngle, Rest);  // a drift from rest cannot fall below it
}

// With X held before GO, the needle follows revFactor × pi, rising 0.01 pi a frame from 0.5 pi.
// Frame 1 reads 0.51 pi and frame 150 reads 2.0 pi. From frame 151, the 2.01 pi step is past Stop,
// so Stop is shown while revFactor stays at 2.0.
TEST_F(MeterMapTest, StandingStartRevsFreelyBeforeGoAndSinksToTheFirstGearAfter) {
  LoadRace(GAME_MODE_TIME_ATTACK, 2);
  CarSpec.gearbox = GEARBOX_FIVE;
  DriveState.gear = 1;
  HoldKey(KEY_INPUT_X, 1);
  for (int frame = 1; frame <= 152; ++frame) {
    DrawMeterAndMap();
    if (frame == 1) {
      EXPECT_NEAR(HudAssets.needleAngle, 0.51 * 3.141592, 1e-9);
    } else if (frame == 150) {
      EXPECT_NEAR(HudAssets.needleAngle, 6.283184, 1e-9);
    } else if (frame >= 151) {
      EXPECT_EQ(HudAssets.needleAngle, Stop) << frame;
    }
  }
  EXPECT_EQ(HudAssets.revFactor, 2.0);
  // Off the throttle, the factor falls 0.01 a frame until it is back at 0.5, where the needle
  // reads Rest.
  HoldKey(KEY_INPUT_X, 0);
  DrawMeterAndMap();
  EXPECT_NEAR(HudAssets.needleAngle, 1.99 * 3.141592, 1e-9);
  for (int frame = 0; frame < 200; ++frame) DrawMeterAndMap();
  EXPECT_EQ(HudAssets.needleAngle, Rest);
  EXPECT_EQ(HudAssets.revFactor, 0.5);

  // GO at a factor of 1.5 with the car still slow: the needle sinks 0.01 pi a frame.
  HudAssets.revFactor = 1.5;
  RaceState.raceRunning = 1;
  DriveState.kmh = 10;
  DrawMeterAndMap();
  // In the GO frame the needle still shows 1.5 pi, because first gear's reading at 10 km/h (Rest +
  // 0.35) is lower. The next frame it sinks to 1.49 pi.
  EXPECT_NEAR(HudAssets.needleAngle, 4.712388, 1e-9);
  DrawMeterAndMap();
  EXPECT_NEAR(HudAssets.needleAngle, 1.49 * 3.141592, 1e-9);
  // Once the first gear's reading is higher it shows, whatever the gear.
  DriveState.gear = 2;
  DriveState.kmh = 100;
  DrawMeterAndMap();
  // At 100 km/h first gear would read Rest + 3.5 ≈ 5.07, which is above 1.48 pi ≈ 4.65. So the
  // gear law takes over and shows gear 2's Rest + 2.33.
  EXPECT_NEAR(HudAssets.needleAngle, Rest + 2.33, 1e-9);
}

// On these starts, ten frames of held X neither move revFactor off 0.5 nor lift the needle past
// first gear's Rest + 160 × 0.035 = Rest + 5.6.
TEST_F(MeterMapTest, RollingStartsIgnoreTheThrottleBeforeGo) {
  for (int course : {0, 3}) {
    LoadRace(GAME_MODE_VS_BATTLE, course);
    CarSpec.gearbox = GEARBOX_FIVE;
    DriveState.gear = 1;
    DriveState.kmh = 160;
    HoldKey(KEY_INPUT_X, 1);
    for (int frame = 0; frame < 10; ++frame) DrawMeterAndMap();
    EXPECT_NEAR(HudAssets.needleAngle, Rest + 160 * 0.035, 1e-6) << course;
    EXPECT_EQ(HudAssets.revFactor, 0.5);
  }
}

// The dots are filled circles of radius 8. In VS_BATTLE the rival's green dot is drawn first, then
// the player's red one on top. The world height plays no part: the player at y 999 and the rival
// at y -50, both at (8090, 24240), get the same dot on courses 0 and 5.
TEST_F(MeterMapTest, PutsTheCarDotsOnTheCourseMap) {
  const struct {
    int mode, course;
    float x, z;
    int dotX, dotY;
  } cases[] = {
      {GAME_MODE_VS_BATTLE, 0, 8090, 24240, 136, 284},  {GAME_MODE_TIME_ATTACK, 0, -5000, 30000, 82, 260},
      {GAME_MODE_VS_BATTLE, 0, -30000, 0, -20, 382},    // off the map, cut toward zero
      {GAME_MODE_VS_BATTLE, 1, 0, 0, 85, 376},          {GAME_MODE_VS_BATTLE, 2, 40000, -1000, 185, 360},
      {GAME_MODE_TIME_ATTACK, 3, 0, 0, 98, 382},        {GAME_MODE_VS_BATTLE, 4, -5000, 30000, 94, 257},
      {GAME_MODE_TIME_ATTACK, 5, 8090, 24240, 140, 293},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << " at " << c.x << ", " << c.z);
    LoadRace(c.mode, c.course);
    CarPose.position = VGet(c.x, 999, c.z);
    RivalCar.position = VGet(8090, -50, 24240);
    DrawMeterAndMap();
    const auto dots = CallsOf("DrawCircle");
    std::vector<std::vector<int>> expected;
    if (c.mode == GAME_MODE_VS_BATTLE) {
      const int rivalX[6] = {136, 118, 102, 132, 148, 140};
      const int rivalY[6] = {284, 280, 293, 284, 280, 293};
      expected.push_back({rivalX[c.course], rivalY[c.course], 8, 0x00FF00});
    }
    expected.push_back({c.dotX, c.dotY, 8, static_cast<int>(Red)});  // the player on top
    std::vector<std::vector<int>> drawn;
    for (const kit::KitCall& dot : dots) {
      EXPECT_EQ(dot.i[3], TRUE);
      drawn.push_back({dot.i[0], dot.i[1], dot.i[2], static_cast<int>(dot.colour)});
    }
    EXPECT_EQ(drawn, expected);
  }
}

}  // namespace
