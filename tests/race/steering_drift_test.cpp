/*
 * Tests the player car's steering and drift through the DrivingTest fixture, which starts a car by
 * id and drives frames with given keys held. Each frame moves two accumulators, steerLeft and
 * steerRight, by the car's steering rate. It turns the travel direction by the accumulator as the
 * frame found it, times π over a divisor that differs with and without the throttle, and the new
 * accumulator pushes the car outward. A brake tap while steering, followed within 300 ms by the
 * throttle at 120 km/h or more, starts a drift whose angle then steps by handling class. Turns are
 * in radians, positive to the right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/race/driving_fixture.h"

namespace drivingtest {
namespace {

using SteeringDriftTest = DrivingTest;

// The angle from a to b about the vertical axis, positive to the right.
float TurnBetween(VECTOR a, VECTOR b) { return YawOf(b) - YawOf(a); }

TEST_F(SteeringDriftTest, TheSteeringLimitFollowsKmhFrom120Up) {
  // The cases fit: unchanged below 120, 120 / kmh from 120 to 200 (150 gives 0.8), then 1.5 − kmh
  // / 300 above 200 (201 gives 0.83, 250 about 0.667), held at 0.5 from 300 up.
  const std::vector<std::pair<float, float>> cases = {
      {0, 0.7f},   {119.9f, 0.7f}, {120, 1.0f}, {150, 0.8f}, {200, 0.6f}, {201, 0.83f}, {250, 50.0f / 300 + 0.5f},
      {300, 0.5f}, {301, 0.5f},    {400, 0.5f},
  };
  for (const auto& [kmh, limit] : cases) {
    SCOPED_TRACE(::testing::Message() << kmh << " km/h");
    DriveState.steerLimit = 0.7f;  // below 120 it keeps what it had
    DriveState.kmh = kmh;
    UpdatePlayerCar();
    EXPECT_NEAR(DriveState.steerLimit, limit, 1e-6);
  }
}

struct SteerCase {
  const char* name;
  float velocity;
  float steerLeft, steerRight;
  std::vector<int> keys;
  int frames;
  int startHold;
  float expectedLeft, expectedRight;
  float expectedTurn;  // radians over all frames, positive to the right
};

TEST_F(SteeringDriftTest, TheAccumulatorsBuildUnwindAndTurnTheTravel) {
  // The balance car's steering divisors with and without the throttle.
  const float throttleDiv = 160;
  const float noThrottleDiv = 140;
  // Each frame turns by the accumulator as it stood at the frame's start.
  const std::vector<SteerCase> cases = {
      {"left with throttle", 30, 0, 0, {KEY_INPUT_LEFT, KEY_INPUT_X}, 10, 0, 0.3f, 0, -1.35f * kPi / throttleDiv},
      {"left without throttle", 30, 0, 0, {KEY_INPUT_LEFT}, 10, 0, 0.3f, 0, -1.35f * kPi / noThrottleDiv},
      {"right with throttle", 30, 0, 0, {KEY_INPUT_RIGHT, KEY_INPUT_X}, 10, 0, 0, 0.3f, 1.35f * kPi / throttleDiv},
      {"cut at the limit of 200 km/h",
       50,
       0,
       0,
       {KEY_INPUT_LEFT, KEY_INPUT_X},
       30,
       0,
       0.6f,
       0,
       -(0.6f * 19 / 2 + 0.6f * 10) * kPi / throttleDiv},
      {"standing still", 0, 0.3f, 0, {KEY_INPUT_LEFT}, 3, 0, 0, 0, 0},
      {"both keys freeze", 30, 0.3f, 0.2f, {KEY_INPUT_LEFT, KEY_INPUT_RIGHT}, 5, 0, 0.3f, 0.2f, 0},
      {"released, it unwinds and still turns", 30, 0.3f, 0, {}, 5, 0, 0.15f, 0, -1.2f * kPi / noThrottleDiv},
      // Three steps a frame while the other way is held, before the other side may grow.
      {"turning the other way", 30, 0.3f, 0, {KEY_INPUT_RIGHT}, 4, 0, 0, 0.03f, -0.63f * kPi / noThrottleDiv},
      {"rolling start before GO", 40, 0, 0, {KEY_INPUT_LEFT, KEY_INPUT_X}, 5, 1, 0, 0, 0},
  };
  // Ten frames of left with the throttle grow the accumulator 0.03 a frame to 0.3, while the turns
  // take 0, 0.03, … 0.27, adding to 1.35. At velocity 50 the limit 0.6 is reached after 20 frames,
  // so the turns add 0.03 × 190 = 5.7, then ten frames of 0.6. Released, it falls 0.03 a frame and
  // turns 0.3 + 0.27 + … + 0.18 = 1.2. Held the other way it falls 0.09 a frame: 0.3, 0.21 and
  // 0.12 turn, the frame taking 0.03 to 0 does not, and the right side grows 0.03 in that same
  // frame.
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCar(kBalanceFiveGear, 1, 0);
    // With startHold 1 neither accumulator moves and nothing turns; at velocity 0 the left
    // accumulator is 0 after three frames and nothing turns either.
    RaceState.startHold = c.startHold;
    DriveState.velocity = c.velocity;
    DriveState.steerLeft = c.steerLeft;
    DriveState.steerRight = c.steerRight;
    for (int frame = 0; frame < c.frames; ++frame) DriveFrame(c.keys);
    EXPECT_NEAR(DriveState.steerLeft, c.expectedLeft, 1e-5);
    EXPECT_NEAR(DriveState.steerRight, c.expectedRight, 1e-5);
    EXPECT_NEAR(YawOf(CarPose.travelDirection), c.expectedTurn, 1e-5);
    // Between drifts the drift angles follow the accumulators.
    EXPECT_EQ(DriveState.driftAngleLeft, c.startHold ? 0.0f : DriveState.steerLeft);
    EXPECT_EQ(DriveState.driftAngleRight, c.startHold ? 0.0f : DriveState.steerRight);
  }
}

TEST_F(SteeringDriftTest, SteeringPushesTheCarOutwardByTheNewAccumulator) {
  DriveState.velocity = 30;
  DriveFrame({});  // the side vectors of the previous frame carry the push
  DriveFrame({KEY_INPUT_LEFT, KEY_INPUT_X});
  // No turn yet (the accumulator was 0), a push to the right of 30 / 10 x 0.03, then the move.
  EXPECT_NEAR(CarPose.position.x, 0.09f, 1e-6);
  // Two frames' moves of 30 each along +Z.
  EXPECT_NEAR(CarPose.position.z, 60, 1e-5);
  // The left accumulator unwinds to 0 without a turn, so the right one grows at once.
  DriveFrame({KEY_INPUT_RIGHT, KEY_INPUT_X});
  EXPECT_EQ(DriveState.steerLeft, 0.0f);
  EXPECT_NEAR(DriveState.steerRight, 0.03f, 1e-7);
  // The push of 30 / 10 × 0.03 to the left undoes the earlier 0.09.
  EXPECT_NEAR(CarPose.position.x, 0, 1e-6);
  DriveFrame({KEY_INPUT_RIGHT, KEY_INPUT_X});
  // The fourth frame turns by the 0.03 it found, then pushes left by 3 × 0.06 = 0.18 with the
  // grown accumulator.
  const float turn = 0.03f * kPi / 160;
  EXPECT_NEAR(CarPose.position.x, -0.18f + 30 * std::sin(turn), 1e-4);
}

struct SlideCase {
  const char* name;
  int key;
  float steerBefore;
  float steerAfter;
  float slideRight;  // world units along +X, before the frame's move
};

TEST_F(SteeringDriftTest, TheAccumulatorIsCutToItsLimitBeforeTheOutwardSlide) {
  // At 200 km/h (velocity 50) the limit is 120 / 200 = 0.6; the slide is velocity / 10 x accumulator.
  const std::vector<SlideCase> cases = {
      {"left, cut from 0.9", KEY_INPUT_LEFT, 0.9f, 0.6f, 3.0f},
      {"right, cut from 0.9", KEY_INPUT_RIGHT, 0.9f, 0.6f, -3.0f},
      {"left, below the limit", KEY_INPUT_LEFT, 0.3f, 0.33f, 1.65f},
      {"left, just under the limit", KEY_INPUT_LEFT, 0.59f, 0.6f, 3.0f},
  };
  // 0.9 is cut to 0.6 and slides 5 × 0.6 = 3; 0.3 grows to 0.33 and slides 1.65; 0.59 grows past
  // the limit and is cut back to 0.6. The turn still uses the accumulator before the cut, so 0.9
  // turns by 0.9π / 160.
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCar(kBalanceFiveGear, 1, 0);
    RunAt(50, 3);
    // The limit is taken from kmh, so kmh is set after the run to make it 0.6.
    DriveState.kmh = 200;
    const bool left = c.key == KEY_INPUT_LEFT;
    (left ? DriveState.steerLeft : DriveState.steerRight) = c.steerBefore;
    // Side vectors along ∓X put the whole slide on the X axis.
    CarPose.sideVectors[0] = VGet(-1, 0, 0);
    CarPose.sideVectors[1] = VGet(1, 0, 0);
    HoldKeys({c.key, KEY_INPUT_X});

    UpdatePlayerCar();

    EXPECT_NEAR(left ? DriveState.steerLeft : DriveState.steerRight, c.steerAfter, 1e-6);
    // The turn takes the accumulator as the frame found it; divisor 160 with the throttle.
    const float turn = (left ? -1.0f : 1.0f) * c.steerBefore * kPi / 160.0f;
    EXPECT_NEAR(CarPose.position.x, c.slideRight + 50 * std::sin(turn), 1e-4);
    EXPECT_NEAR(CarPose.position.z, 50 * std::cos(turn), 1e-4);
  }
}

struct CountdownDriftCase {
  const char* name;
  int runningAtTap;
  int runningAtThrottle;
  int driftLeft;
};

TEST_F(SteeringDriftTest, ADriftIsDetectedOnlyWhileTheRaceRuns) {
  // The beginner course rolls at 160 km/h through the countdown; GO sets the race running.
  const std::vector<CountdownDriftCase> cases = {
      {"tap and throttle in the countdown", 0, 0, 0},
      {"tap in the countdown, throttle after GO", 0, 1, 0},
      {"both after GO", 1, 1, 1},
  };
  for (const CountdownDriftCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCar(kBalanceFiveGear, 0, 0);
    ASSERT_EQ(RaceState.startHold, 1);
    // Running and startHold are set as opposites, as GO leaves them.
    const auto frame = [](int running, int now, const std::vector<int>& keys) {
      RaceState.raceRunning = running;
      RaceState.startHold = 1 - running;
      HeadlessSetNow(now);
      DriveFrame(keys);
    };
    // The throttle comes 100 ms after the tap, well inside the window, so only the running flag
    // decides.
    frame(c.runningAtTap, 8000, {KEY_INPUT_LEFT, KEY_INPUT_Z});
    frame(c.runningAtThrottle, 8100, {KEY_INPUT_LEFT, KEY_INPUT_X});
    EXPECT_EQ(DriveState.driftLeft, c.driftLeft);
    EXPECT_EQ(DriveState.driftRight, 0);
  }
}

// One frame of keys at a clock time.
struct TimedKeys {
  std::vector<int> keys;
  int now;
};

struct DriftStartCase {
  const char* name;
  std::vector<TimedKeys> frames;
  float kmh;
  float steerLeft, steerRight;
  int driftLeftBefore, driftRightBefore;
  int driftLeft, driftRight;
};

TEST_F(SteeringDriftTest, ABrakeTapWhileSteeringThenTheThrottleStartsADrift) {
  const std::vector<int> tapLeft = {KEY_INPUT_LEFT, KEY_INPUT_Z};
  const std::vector<int> tapRight = {KEY_INPUT_RIGHT, KEY_INPUT_Z};
  const std::vector<int> gasLeft = {KEY_INPUT_LEFT, KEY_INPUT_X};
  const std::vector<DriftStartCase> cases = {
      {"left", {{tapLeft, 5000}, {gasLeft, 5200}}, 120, 0, 0, 0, 0, 1, 0},
      {"right", {{tapRight, 5000}, {{KEY_INPUT_X}, 5200}}, 150, 0, 0, 0, 0, 0, 1},
      {"steering key let go", {{tapLeft, 5000}, {{KEY_INPUT_X}, 5200}}, 120, 0, 0, 0, 0, 1, 0},
      {"the last tap frame counts", {{tapLeft, 5000}, {tapLeft, 5250}, {gasLeft, 5549}}, 200, 0, 0, 0, 0, 1, 0},
      {"299 ms", {{tapLeft, 5000}, {gasLeft, 5299}}, 120, 0, 0, 0, 0, 1, 0},
      {"300 ms", {{tapLeft, 5000}, {gasLeft, 5300}}, 120, 0, 0, 0, 0, 0, 0},
      {"119 km/h", {{tapLeft, 5000}, {gasLeft, 5016}}, 119, 0, 0, 0, 0, 0, 0},
      {"brake still held",
       {{tapLeft, 5000}, {{KEY_INPUT_LEFT, KEY_INPUT_X, KEY_INPUT_Z}, 5016}},
       150,
       0,
       0,
       0,
       0,
       0,
       0},
      {"tap with the throttle",
       {{{KEY_INPUT_LEFT, KEY_INPUT_Z, KEY_INPUT_X}, 5000}, {gasLeft, 5016}},
       150,
       0,
       0,
       0,
       0,
       0,
       0},
      {"tap with both steer keys",
       {{{KEY_INPUT_LEFT, KEY_INPUT_RIGHT, KEY_INPUT_Z}, 5000}, {{KEY_INPUT_X}, 5016}},
       150,
       0,
       0,
       0,
       0,
       0,
       0},
      {"steered right still", {{tapLeft, 5000}, {gasLeft, 5016}}, 150, 0, 0.01f, 0, 0, 0, 0},
      {"drifting right already", {{tapLeft, 5000}, {gasLeft, 5016}}, 150, 0, 0, 0, 1, 0, 1},
      {"both windows open: left wins",
       {{tapLeft, 5000}, {tapRight, 5016}, {{KEY_INPUT_X}, 5032}},
       150,
       0,
       0,
       0,
       0,
       1,
       0},
  };
  // The cases fix the rules. The throttle must come under 300 ms after the last tap frame: 5299
  // and 5549 start a drift, 5300 does not. 120 km/h is enough and 119 is not. The brake must be up
  // by the throttle frame, and the tap must not carry the throttle or both steer keys. The other
  // side's accumulator must be 0 and that side not drifting. The steering key may be let go by the
  // throttle frame, and with both windows open the left drift is chosen.
  for (const DriftStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCar(kBalanceFiveGear, 1, 0);
    DriveState.kmh = c.kmh;
    DriveState.steerLeft = c.steerLeft;
    DriveState.steerRight = c.steerRight;
    DriveState.driftLeft = c.driftLeftBefore;
    DriveState.driftRight = c.driftRightBefore;
    // Only DetectDriftStart runs, not a full car update, so the case's km/h and accumulators are
    // not moved between frames by the rest of the update.
    for (const TimedKeys& frame : c.frames) {
      HeadlessSetNow(frame.now);
      HoldKeys(frame.keys);
      DetectDriftStart();
    }
    EXPECT_EQ(DriveState.driftLeft, c.driftLeft);
    EXPECT_EQ(DriveState.driftRight, c.driftRight);
  }
}

struct DriftStepCase {
  const char* name;
  int carId;
  int side;  // 0 left, 1 right
  std::vector<int> keys;
  float kmh;
  float angle, cap, steer;  // before the frame; steer is the drift side's accumulator
  float expectedAngle;
  int stillDrifting;
};

TEST_F(SteeringDriftTest, TheDriftAngleStepsByHandlingClass) {
  // Drift rates and counter-steer divisors: balance 0.015 and 1.9, dynamic 0.02 and 1.6, mild 0.01
  // and 1.15.
  const int balance = kBalanceFiveGear, dynamic = kDynamicFiveGear, mild = kMildSixGear;
  const int L = KEY_INPUT_LEFT, R = KEY_INPUT_RIGHT, X = KEY_INPUT_X, Z = KEY_INPUT_Z;
  const std::vector<DriftStepCase> cases = {
      {"key held", balance, 0, {L, X}, 160, 0.2f, 0.4f, 0, 0.205f, 1},
      {"key held with the brake", balance, 0, {L, Z}, 160, 0.2f, 0.4f, 0, 0.21f, 1},
      {"key held up to the cap", dynamic, 0, {L, X}, 160, 0.395f, 0.4f, 0, 0.4f, 1},
      {"the first frame's cap is the head-room plus the steering", balance, 0, {L, Z}, 160, 0.34f, 0, 0.1f, 0.35f, 1},
      {"balance relaxes", balance, 0, {X}, 160, 0.2f, 0.4f, 0, 0.1985f, 1},
      {"balance relaxes twice with the brake", balance, 0, {Z}, 160, 0.2f, 0.4f, 0, 0.197f, 1},
      {"mild relaxes", mild, 0, {X}, 160, 0.2f, 0.4f, 0, 0.199f, 1},
      {"dynamic opens", dynamic, 0, {X}, 160, 0.2f, 0.4f, 0, 0.202f, 1},
      {"dynamic opens past the cap", dynamic, 0, {Z}, 160, 0.4f, 0.4f, 0, 0.404f, 1},
      {"dynamic counter-steered", dynamic, 0, {R, X}, 160, 0.2f, 0.4f, 0, 0.2f + 0.002f - 0.0125f, 1},
      {"counter-steer with the brake", balance, 0, {R, Z}, 160, 0.2f, 0.4f, 0, 0.2f - 0.003f - 0.03f / 1.9f, 1},
      {"both keys", balance, 0, {L, R, X}, 160, 0.2f, 0.4f, 0, 0.2f + 0.005f - 0.015f / 1.9f, 1},
      {"relaxed to nothing", mild, 0, {X}, 160, 0.0005f, 0.4f, 0, 0, 0},
      {"below 120 km/h", balance, 0, {L, X}, 119, 0.2f, 0.4f, 0, 0.205f, 0},
      {"right: key held", balance, 1, {R, X}, 160, 0.2f, 0.4f, 0, 0.205f, 1},
      {"right: counter-steered", mild, 1, {L, X}, 160, 0.2f, 0.4f, 0, 0.2f - 0.001f - 0.01f / 1.15f, 1},
      {"right: dynamic opens", dynamic, 1, {X}, 160, 0.2f, 0.4f, 0, 0.202f, 1},
  };
  // Balance (rate 0.015) steps like this: the drift key with the throttle adds 0.005, with the
  // brake 0.01. No key takes off 0.0015, or 0.003 with the brake. The opposite key takes off a
  // further 0.015 / 1.9, or 0.03 / 1.9 with the brake. Dynamic instead opens by 0.002 with no key.
  // Holding the key stops at the cap, but dynamic's opening may pass it: 0.4 becomes 0.404. A cap
  // of 0 with steering 0.1 becomes 0.25 + 0.1, so 0.34 + 0.01 stops at 0.35.
  for (const DriftStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCar(c.carId, 1, 0);
    DriveState.velocity = 40;
    DriveState.kmh = c.kmh;
    DriveState.driftCap = c.cap;
    int& flag = c.side == 0 ? DriveState.driftLeft : DriveState.driftRight;
    float& angle = c.side == 0 ? DriveState.driftAngleLeft : DriveState.driftAngleRight;
    float& steer = c.side == 0 ? DriveState.steerLeft : DriveState.steerRight;
    flag = 1;
    angle = c.angle;
    steer = c.steer;
    HoldKeys(c.keys);

    UpdatePlayerCar();

    EXPECT_NEAR(angle, c.expectedAngle, 1e-6);
    // The drift ends when the angle reaches 0 (mild: 0.0005 less 0.001) or below 120 km/h, though
    // the angle still steps in that frame.
    EXPECT_EQ(flag, c.stillDrifting);
    // The drift side's accumulator is zeroed on every frame of a drift.
    EXPECT_EQ(steer, 0.0f);
    // The car turns by the frame's starting angle, the body the new angle further in.
    const float sign = c.side == 0 ? -1.0f : 1.0f;
    // During a drift the travel turns by the starting angle over the no-throttle divisor, even
    // with the throttle held.
    const float noThrottleDiv = c.carId == balance ? 140 : c.carId == dynamic ? 152 : 125;
    EXPECT_NEAR(YawOf(CarPose.travelDirection), sign * c.angle * kPi / noThrottleDiv, 1e-6);
    // While drifting, the body heading sits the new angle further into the turn; once the drift
    // ends it lines up with the travel.
    EXPECT_NEAR(TurnBetween(CarPose.travelDirection, CarPose.heading), c.stillDrifting ? sign * angle : 0, 1e-5);
    EXPECT_NEAR(TurnBetween(CarPose.heading, CarPose.bodySideVectors[1]), kPi / 2, 1e-5);
  }

  // Before GO of a rolling start and after the finish the drift rules rest, the body offset stays.
  for (const int hold : {0, 1}) {
    // With startHold 1, or after the finish, nothing steps the drift or turns the travel, but the
    // heading keeps its 0.3 offset to the left.
    StartCar(kDynamicFiveGear, 0, 0);
    RaceState.startHold = hold;
    RaceState.playerFinished = 1 - hold;
    DriveState.kmh = 100;
    DriveState.driftLeft = 1;
    DriveState.driftAngleLeft = 0.3f;
    HoldKeys({KEY_INPUT_LEFT});
    UpdatePlayerCar();
    EXPECT_EQ(DriveState.driftLeft, 1);
    EXPECT_EQ(DriveState.driftAngleLeft, 0.3f);
    EXPECT_NEAR(YawOf(CarPose.travelDirection), 0, 1e-6);
    EXPECT_NEAR(YawOf(CarPose.heading), -0.3f, 1e-6);
  }
}

TEST_F(SteeringDriftTest, ADriftStartedByATapRunsInTheSameFrameAndEndsBelow120) {
  StartCar(kBalanceFiveGear, 1, 0);
  RunAt(45, 3);  // 180 km/h
  HeadlessSetNow(5000);
  // Eight frames of left with the throttle build the accumulator that the drift cap takes in.
  for (int frame = 0; frame < 8; ++frame) DriveFrame({KEY_INPUT_LEFT, KEY_INPUT_X});
  const float steering = DriveState.steerLeft;
  HeadlessSetNow(5133);
  // The tap alone starts nothing.
  DriveFrame({KEY_INPUT_LEFT, KEY_INPUT_Z});
  EXPECT_EQ(DriveState.driftLeft, 0);
  HeadlessSetNow(5150);
  // 17 ms after the tap the throttle starts the drift, and the drift steps in this same frame, so
  // the body already points into the turn.
  DriveFrame({KEY_INPUT_LEFT, KEY_INPUT_X});
  ASSERT_EQ(DriveState.driftLeft, 1);
  EXPECT_EQ(DriveState.steerLeft, 0.0f);
  EXPECT_NEAR(DriveState.driftCap, 0.25f + steering + 0.03f, 1e-6);  // head-room 0.25, step 0.03
  EXPECT_LT(TurnBetween(CarPose.travelDirection, CarPose.heading), 0) << "the body points into the turn";

  // Braking hard without the throttle: the drift runs on until 120 km/h and ends in that frame.
  int frames = 0;
  // Bounded at 1000 frames in case the drift never ends.
  while (DriveState.driftLeft && frames < 1000) {
    DriveFrame({KEY_INPUT_Z});
    ++frames;
  }
  EXPECT_LT(DriveState.kmh, 120);
  // The drift ends in the first frame under 120, so km/h lies between 119 and 120, and the heading
  // lines up with the travel again.
  EXPECT_GE(DriveState.kmh, 119);
  EXPECT_NEAR(TurnBetween(CarPose.travelDirection, CarPose.heading), 0, 1e-6);
}

}  // namespace
}  // namespace drivingtest
