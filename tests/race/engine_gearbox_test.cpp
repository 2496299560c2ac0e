/*
 * Checks ResetPlayerDrive and UpdateEngineAndGears on the DrivingTest fixture: the starting gear
 * and speed per course, the pull that falls with speed, one frame's velocity rules (pull, coast,
 * brake, rev limiter, the car's top speed and automatic shifts), manual shifting on key presses
 * with a 500 ms lock timed through HeadlessSetNow, and the brake-light texture. Velocity is a
 * quarter of km/h throughout, so velocity 30 is gear 1's top of 120 km/h. Most cases restart the
 * car with StartCar and run from tables under SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include <vector>

#include "race/laps.h"
#include "tests/race/driving_fixture.h"

namespace drivingtest {
namespace {

using EngineGearboxTest = DrivingTest;

struct StartCase {
  int carId;
  int course;
  int gear;
  float velocity;
  int startHold;
};

// Courses 0 and 3 start rolling at velocity 40 (160 km/h) with startHold set, in gear 2 on a
// five-gear car and gear 3 on a six-gear car; the others start at rest in gear 1.
TEST_F(EngineGearboxTest, TheBeginnerCourseStartsRollingEveryOtherCourseStanding) {
  const std::vector<StartCase> cases = {
      {kBalanceFiveGear, 0, 2, 40, 1}, {kMildSixGear, 0, 3, 40, 1},    {kBalanceFiveGear, 3, 2, 40, 1},
      {kMildSixGear, 3, 3, 40, 1},     {kBalanceFiveGear, 1, 1, 0, 0}, {kMildSixGear, 2, 1, 0, 0},
      {kMildSixGear, 4, 1, 0, 0},      {kBalanceFiveGear, 5, 1, 0, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "car " << c.carId << ", course " << c.course);
    // What a previous race left behind.
    RaceState.raceRunning = RaceState.raceOver = RaceState.playerFinished = 1;
    RaceState.raceOutPhase = 6;
    RaceState.lapBanner = 3;
    PlayerLap = LapState{4, 2, 1, 3};
    CarPose.tyreSpin = 77;
    DriveState.lugging = DriveState.shiftLock = DriveState.driftLeft = 1;
    DriveState.steerLeft = 0.4f;
    DriveState.steerLimit = 0.5f;
    UseCar(c.carId);
    CourseInfo.course = c.course;

    ResetPlayerDrive();

    EXPECT_EQ(DriveState.gear, c.gear);
    EXPECT_EQ(DriveState.velocity, c.velocity);
    EXPECT_EQ(RaceState.startHold, c.startHold);
    EXPECT_EQ(RaceState.raceRunning + RaceState.raceOver + RaceState.playerFinished + RaceState.raceOutPhase +
                  RaceState.lapBanner,
              0);
    EXPECT_EQ(PlayerLap.lapCount + PlayerLap.zoneState + PlayerLap.reverseDebt + PlayerLap.sector, 0);
    EXPECT_EQ(CarPose.tyreSpin, 1.0);
    EXPECT_EQ(DriveState.lugging + DriveState.shiftLock + DriveState.driftLeft, 0);
    EXPECT_EQ(DriveState.steerLeft, 0.0f);
    EXPECT_EQ(DriveState.steerLimit, 1.0f);
    EXPECT_EQ(DriveState.accel, 0.12f);
    EXPECT_EQ(DriveState.brakeDecel, 0.2f);
    EXPECT_EQ(DriveState.coastDecel, 0.02f);
    EXPECT_EQ(DriveState.limiterDecel, 0.17f);
    EXPECT_EQ(DriveState.wallHitLoss, 2.0f);
  }
  UseCar(kBalanceFiveGear);
  ResetPlayerDrive();
  // gearTops holds the km/h top of each gear below the last: four for a five-gear car, five for a
  // six-gear car.
  EXPECT_EQ(std::vector<float>(DriveState.gearTops, DriveState.gearTops + 4), (std::vector<float>{120, 180, 230, 280}));
  UseCar(kMildSixGear);
  ResetPlayerDrive();
  EXPECT_EQ(std::vector<float>(DriveState.gearTops, DriveState.gearTops + 5),
            (std::vector<float>{120, 160, 200, 240, 280}));

  // The quarter turns take a heading of +Z to -X on the left and +X on the right.
  const VECTOR left = VTransform(VGet(0, 0, 1), QuarterTurnLeft);
  const VECTOR right = VTransform(VGet(0, 0, 1), QuarterTurnRight);
  EXPECT_NEAR(left.x, -1, 1e-6);
  EXPECT_NEAR(left.z, 0, 1e-6);
  EXPECT_NEAR(right.x, 1, 1e-6);
  EXPECT_NEAR(right.z, 0, 1e-6);
}

TEST_F(EngineGearboxTest, BeforeGoTheRollingStartKeepsItsSpeedAndGear) {
  // Course 0 with a manual box: before GO the keys neither change the speed nor shift, yet the
  // pull is still worked out for 160 km/h: 0.12 - 0.0512 = 0.0688.
  StartCar(kMildSixGear, 0, 1);
  const std::vector<std::vector<int>> frames = {{KEY_INPUT_X, KEY_INPUT_DOWN}, {}, {KEY_INPUT_Z, KEY_INPUT_UP}};
  for (const auto& keys : frames) {
    HoldKeys(keys);
    UpdateEngineAndGears();
    EXPECT_EQ(DriveState.velocity, 40.0f);
    EXPECT_EQ(DriveState.gear, 3);
    EXPECT_EQ(DriveState.shiftLock, 0);
    EXPECT_EQ(DriveState.kmh, 160.0f);
    EXPECT_FLOAT_EQ(DriveState.accel, 0.12f - 0.00032f * 160);
  }
}

struct PullCase {
  int carId;
  int gear;
  float kmh;
  int luggingBefore;
  float accel;
  int luggingAfter;
};

// The pull is 0.12 less 0.00032 per km/h, or 0.00037 while lugging, never below 0.01: 120 km/h
// gives 0.0816, and 300 km/h lugging gives 0.009, raised to 0.01. The rate uses the lugging flag
// from before the frame; the flag is then set anew, only when the km/h is below the previous
// gear's top less 5, so gear 3 lugs below 175, gear 2 below 115 and gear 1 never.
TEST_F(EngineGearboxTest, ThePullFallsWithSpeedAndFasterWhileLugging) {
  const std::vector<PullCase> cases = {
      {kBalanceFiveGear, 1, 0, 0, 0.12f, 0},
      {kBalanceFiveGear, 1, 120, 0, 0.0816f, 0},
      {kBalanceFiveGear, 5, 280, 0, 0.0304f, 0},
      {kBalanceFiveGear, 5, 360, 0, 0.01f, 0},             // the floor
      {kBalanceFiveGear, 5, 300, 1, 0.01f, 0},             // the floor comes sooner while lugging
      {kBalanceFiveGear, 3, 200, 1, 0.12f - 0.074f, 0},    // 200 is not below 180 - 5
      {kBalanceFiveGear, 3, 174, 0, 0.12f - 0.05568f, 1},  // below 175
      {kBalanceFiveGear, 2, 114, 0, 0.12f - 0.03648f, 1},
      {kBalanceFiveGear, 2, 115, 0, 0.12f - 0.0368f, 0},
      {kMildSixGear, 6, 270, 0, 0.12f - 0.0864f, 1},  // below 280 - 5
      {kMildSixGear, 1, 10, 1, 0.12f - 0.0037f, 0},   // never in gear 1
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gear " << c.gear << " at " << c.kmh << " km/h");
    StartCar(c.carId, 1, 0);
    DriveState.gear = c.gear;
    DriveState.velocity = c.kmh / 4;
    DriveState.lugging = c.luggingBefore;
    UpdateEngineAndGears();
    EXPECT_NEAR(DriveState.accel, c.accel, 1e-6);
    EXPECT_EQ(DriveState.lugging, c.luggingAfter);
  }
}

struct GearFrameCase {
  const char* name;
  int carId;
  int transmission;
  int gear;
  float velocity;
  std::vector<int> keys;
  float expectedVelocity;
  int expectedGear;
};

// Worked rates: coast 0.02, brake 0.2 on top of the coast, limiter 0.17 above the gear's top (30
// in gear 1, 70 in gear 4 of the five-gear car), and the car's top, 80 for 320 km/h, holds. A
// negative velocity is raised to 0 only if still negative after the pull. Automatic down-shifts
// come below the lower gear's top less 20, so gear 3 drops to 2 below 160 km/h: 39.75 drops, 40
// stays.
TEST_F(EngineGearboxTest, OneRunningFrameOfPullCoastingBrakeLimiterAndAutomaticShifts) {
  const float pull120 = 0.12f - 0.00032f * 120;
  const std::vector<GearFrameCase> cases = {
      {"standing start", kBalanceFiveGear, 0, 1, 0, {KEY_INPUT_X}, 0.12f, 1},
      {"coasting", kBalanceFiveGear, 0, 1, 20, {}, 19.98f, 1},
      {"braking loses brake and coast", kBalanceFiveGear, 0, 1, 20, {KEY_INPUT_Z}, 19.78f, 1},
      {"braking at rest", kBalanceFiveGear, 0, 1, 0, {KEY_INPUT_Z}, 0, 1},
      {"throttle and brake hold", kBalanceFiveGear, 0, 1, 20, {KEY_INPUT_X, KEY_INPUT_Z}, 20, 1},
      {"throttle and brake on the limiter", kBalanceFiveGear, 1, 1, 31, {KEY_INPUT_X, KEY_INPUT_Z}, 30.83f, 1},
      {"limiter in gear 1", kBalanceFiveGear, 1, 1, 32.5f, {KEY_INPUT_X}, 32.33f, 1},
      {"limiter in gear 4", kBalanceFiveGear, 1, 4, 70, {KEY_INPUT_X}, 69.83f, 4},
      {"no limiter in a five-gear's gear 5", kBalanceFiveGear, 1, 5, 75, {KEY_INPUT_X}, 75.024f, 5},
      {"holds at the car's top", kBalanceFiveGear, 1, 5, 80, {KEY_INPUT_X}, 80, 5},
      {"pull and limiter in a six-gear's gear 5", kMildSixGear, 1, 5, 72.5f, {KEY_INPUT_X}, 72.5f + 0.0272f - 0.17f, 5},
      {"no limiter in gear 6", kMildSixGear, 1, 6, 72.5f, {KEY_INPUT_X}, 72.5f + 0.0272f, 6},
      {"a wall's negative velocity is raised to 0", kBalanceFiveGear, 0, 1, -3, {KEY_INPUT_X}, 0, 1},
      {"unless the pull made it positive",
       kBalanceFiveGear,
       0,
       1,
       -0.05f,
       {KEY_INPUT_X},
       -0.05f + 0.12f + 0.00032f * 0.2f,
       1},
      // Crossing the top: gear 1's limiter, then gear 2's pull on the same km/h.
      {"automatic up-shift", kBalanceFiveGear, 0, 1, 30, {KEY_INPUT_X}, 30 - 0.17f + pull120, 2},
      {"automatic up-shift coasting twice", kBalanceFiveGear, 0, 1, 30, {}, 30 - 0.17f - 0.02f - 0.02f, 2},
      {"manual holds the gear on the limiter", kBalanceFiveGear, 1, 1, 30, {KEY_INPUT_X}, 30 - 0.17f, 1},
      {"automatic down-shift ends the gear rules", kBalanceFiveGear, 0, 3, 39.75f, {}, 39.73f, 2},
      {"automatic stays above top 2 - 20", kBalanceFiveGear, 0, 3, 40, {}, 39.98f, 3},
      {"gear 2 drops below 100", kMildSixGear, 0, 2, 24.9f, {}, 24.88f, 1},
      {"gear 6 drops below 260", kMildSixGear, 0, 6, 64.9f, {}, 64.88f, 5},
      {"five-gear gear 5 drops below 260", kBalanceFiveGear, 0, 5, 64.9f, {}, 64.88f, 4},
      {"six-gear gear 5 drops below 220", kMildSixGear, 0, 5, 54.9f, {}, 54.88f, 4},
      {"six-gear gear 5 shifts up at 280", kMildSixGear, 0, 5, 70, {}, 70 - 0.02f - 0.17f - 0.02f, 6},
      {"a five-gear's gear 5 never shifts up", kBalanceFiveGear, 0, 5, 81, {}, 80.98f, 5},
  };
  for (const GearFrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCar(c.carId, 1, c.transmission);
    RunAt(c.velocity, c.gear);
    HoldKeys(c.keys);
    UpdateEngineAndGears();
    EXPECT_NEAR(DriveState.velocity, c.expectedVelocity, 2e-5);
    EXPECT_EQ(DriveState.gear, c.expectedGear);
    EXPECT_EQ(DriveState.shiftLock, 0) << "the automatic box never locks";
  }
}

// With the throttle held for 3000 frames the six-gear car makes all five up-shifts without ever
// dropping a gear and ends less than 0.08 km/h above its top of 323.
TEST_F(EngineGearboxTest, AStandingStartReachesTheCarsTopThroughEveryGear) {
  StartCar(kMildSixGear, 2, 0);
  RaceState.raceRunning = 1;
  std::vector<int> shiftFrames;
  for (int frame = 0; frame < 3000; ++frame) {
    const int gear = DriveState.gear;
    HoldKeys({KEY_INPUT_X});
    UpdateEngineAndGears();
    if (DriveState.gear != gear) shiftFrames.push_back(frame);
    ASSERT_GE(DriveState.gear, gear) << "frame " << frame;
  }
  EXPECT_EQ(shiftFrames.size(), 5u);
  EXPECT_EQ(DriveState.gear, 6);
  // It holds at the top, within one frame's pull.
  EXPECT_GE(DriveState.velocity * 4, 323.0f);
  EXPECT_LT(DriveState.velocity * 4, 323.0f + 4 * 0.02f);
}

// One frame of a scripted manual drive: the keys, the clock, then the gear and the lock.
struct ShiftStep {
  std::vector<int> keys;
  // The millisecond clock set through HeadlessSetNow before this frame.
  int now;
  int gear;
  int shiftLock;
};

// KEY_INPUT_DOWN raises the gear and KEY_INPUT_UP lowers it, each only on the first frame of a
// press. A shift sets shiftLock, which clears once the clock is more than 500 ms past the stamp of
// the shift that set it; a press while it holds is lost.
TEST_F(EngineGearboxTest, ManualShiftsActOnPressesAndLockFor500Ms) {
  StartCar(kBalanceFiveGear, 1, 1);
  RunAt(20, 1);
  const std::vector<ShiftStep> steps = {
      {{KEY_INPUT_UP}, 1000, 1, 0},  // no gear below 1, and no lock
      {{}, 1016, 1, 0},
      {{KEY_INPUT_DOWN}, 1033, 2, 1},  // the stamp is this frame's 1033
      {{KEY_INPUT_DOWN}, 1050, 2, 1},  // held: once only
      {{}, 1066, 2, 1},
      {{KEY_INPUT_DOWN}, 1200, 2, 1},  // a press within the lock is lost
      {{}, 1533, 2, 1},                // 500 ms is not above 500
      {{KEY_INPUT_DOWN}, 1534, 3, 1},  // unlocked and shifted in one frame
      {{}, 1550, 3, 0},                // that lock still runs from 1033's stamp
      {{}, 2100, 3, 0},
      {{KEY_INPUT_UP, KEY_INPUT_DOWN}, 2116, 2, 1},  // both: the down-shift only
      {{}, 2700, 2, 0},
      {{KEY_INPUT_DOWN}, 2716, 3, 1},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i);
    HeadlessSetNow(steps[i].now);
    HoldKeys(steps[i].keys);
    UpdateEngineAndGears();
    EXPECT_EQ(DriveState.gear, steps[i].gear);
    EXPECT_EQ(DriveState.shiftLock, steps[i].shiftLock);
  }

  // No gear above the last.
  for (const int carId : {kBalanceFiveGear, kMildSixGear}) {
    StartCar(carId, 1, 1);
    const int last = carId == kMildSixGear ? 6 : 5;
    RunAt(70, last);
    HoldKeys({KEY_INPUT_DOWN});
    UpdateEngineAndGears();
    EXPECT_EQ(DriveState.gear, last);
    EXPECT_EQ(DriveState.shiftLock, 0);
  }

  // An up-shift lets the new gear pull on the same frame; a down-shift ends the frame's rules.
  StartCar(kBalanceFiveGear, 1, 1);
  RunAt(25, 1);
  HoldKeys({KEY_INPUT_X, KEY_INPUT_DOWN});
  UpdateEngineAndGears();
  EXPECT_EQ(DriveState.gear, 2);
  EXPECT_NEAR(DriveState.velocity, 25 + 2 * (0.12f - 0.00032f * 100), 1e-5);
}

struct HeldShiftCase {
  int carId;
  int key;
  int gearBefore, gearAfter;
};

TEST_F(EngineGearboxTest, AShiftKeyHeldFor40FramesShiftsExactlyOnce) {
  const std::vector<HeldShiftCase> cases = {
      {kBalanceFiveGear, KEY_INPUT_DOWN, 2, 3},
      {kBalanceFiveGear, KEY_INPUT_UP, 3, 2},
      {kMildSixGear, KEY_INPUT_DOWN, 5, 6},
      {kMildSixGear, KEY_INPUT_UP, 2, 1},
  };
  for (const HeldShiftCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "car " << c.carId << ", gear " << c.gearBefore);
    StartCar(c.carId, 1, 1);
    RunAt(30, c.gearBefore);
    int shifts = 0;
    // 40 frames at 60 a second: well past the 500 ms lock.
    for (int frame = 0; frame < 40; ++frame) {
      // Integer division makes frames 16 or 17 ms apart, so the last is 650 ms after the first,
      // past the lock, yet the held key shifts only once since a shift needs a fresh press.
      HeadlessSetNow(20000 + frame * 1000 / 60);
      const int gear = DriveState.gear;
      HoldKeys({KEY_INPUT_X, c.key});
      UpdateEngineAndGears();
      if (DriveState.gear != gear) ++shifts;
    }
    EXPECT_EQ(shifts, 1);
    EXPECT_EQ(DriveState.gear, c.gearAfter);
  }
}

struct LightCase {
  const char* name;
  std::vector<int> keys;
  int raceRunning;
  int startHold;
  int playerFinished;
  int image;
};

// Each frame makes exactly one texture swap on the body's light slot. The lights follow the brake
// key whether or not the throttle is held or the race is running, except under a rolling-start
// hold or after the finish.
TEST_F(EngineGearboxTest, TheBrakeLightsShowTheBrakeExceptBeforeGoOfARollingStartAndAfterTheFinish) {
  const std::vector<LightCase> cases = {
      {"brake", {KEY_INPUT_Z}, 1, 0, 0, kLightOn},
      {"brake with throttle", {KEY_INPUT_Z, KEY_INPUT_X}, 1, 0, 0, kLightOn},
      {"no brake", {KEY_INPUT_X}, 1, 0, 0, kLightOff},
      {"standing start before GO", {KEY_INPUT_Z}, 0, 0, 0, kLightOn},
      {"rolling start before GO", {KEY_INPUT_Z}, 0, 1, 0, kLightOff},
      {"after the finish", {KEY_INPUT_Z}, 0, 0, 1, kLightOff},
  };
  for (const LightCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaceState.raceRunning = c.raceRunning;
    RaceState.startHold = c.startHold;
    RaceState.playerFinished = c.playerFinished;
    HeadlessClearCalls();
    HoldKeys(c.keys);
    UpdateEngineAndGears();
    ASSERT_EQ(CountKitCalls("MV1SetTextureGraphHandle"), 1);
    const kit::KitCall call = LastCall("MV1SetTextureGraphHandle", kBody);
    EXPECT_EQ(call.i[0], kLightSlot);
    EXPECT_EQ(call.i[1], c.image);
    EXPECT_EQ(call.i[2], FALSE);
  }
}

}  // namespace
}  // namespace drivingtest
