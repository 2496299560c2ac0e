/*
 * Checks how PosePlayerCarModel turns CarPose's heading into a yaw and pitch and draws the body
 * and tyres, and how MovePlayerCar places the body, wheels and probe points. Each case sets
 * CarPose, DriveState and RaceState fields by hand on the DrivingTest fixture, holds its keys,
 * clears the recorded kit calls and runs one frame. Results are read back from CarPose and from
 * the last MV1SetRotationXYZ or MV1SetPosition call on the fixture's body and tyre handles. Tables
 * of cases run under SCOPED_TRACE so that a failure names its case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/race/driving_fixture.h"

namespace drivingtest {
namespace {

using CarPoseTest = DrivingTest;

// A unit heading in the XZ plane whose yaw, as atan2(x, z) measures it, is yaw: 0 gives +Z and a
// quarter turn gives +X.
VECTOR HeadingOfYaw(float yaw) { return VGet(std::sin(yaw), 0, std::cos(yaw)); }

struct FollowCase {
  const char* name;
  float yawBefore;
  VECTOR heading;
  std::vector<float> yaws;  // drawn after each frame
};

// The yaw steps toward the heading's yaw the shorter way round, at most a quarter turn a frame,
// and is wrapped back by a whole turn when it passes the half turn. In the last case 1.0 - (-3.0)
// = 4.0 is longer than a half turn, so the short way is 4.0 - 2π ≈ -2.28; frame one steps to
// -4.57, wrapped to about 1.71, and frame two closes the remaining -0.71. An exact half turn goes
// the positive way.
TEST_F(CarPoseTest, TheBodyFollowsTheHeadingTheShortWayAtMostAQuarterTurnAFrame) {
  const float quarter = 1.5707964f;
  const std::vector<FollowCase> cases = {
      {"a small change at once", 0, HeadingOfYaw(0.5f), {0.5f}},
      {"across the half turn the short way", 3.1f, HeadingOfYaw(-3.1f), {-3.1f}},
      {"a quarter turn at once", 0, HeadingOfYaw(quarter), {quarter}},
      {"a half turn in two frames", 0, VGet(0, 0, -1), {quarter, kPi}},
      {"more than a quarter turn", 0, HeadingOfYaw(2.5f), {quarter, 2.5f}},
      {"more than a quarter turn across the half turn", -3.0f, HeadingOfYaw(1.0f), {-3.0f - quarter + 2 * kPi, 1.0f}},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    CarPose.yaw = c.yawBefore;
    CarPose.pitch = 0;
    CarPose.heading = c.heading;
    for (const float yaw : c.yaws) {
      // Clearing each frame lets LastCall see only this frame's draw.
      HeadlessClearCalls();
      PosePlayerCarModel();
      EXPECT_NEAR(CarPose.yaw, yaw, 1e-5);
      const kit::KitCall body = LastCall("MV1SetRotationXYZ", kBody);
      EXPECT_EQ(body.f[0], 0.0f);
      EXPECT_FLOAT_EQ(body.f[1], CarPose.yaw + kPi);
      EXPECT_EQ(body.f[2], 0.0f);
    }
  }

  // Pitch follows the heading's rise over one unit of run, by the same rule.
  CarPose.yaw = 0;
  CarPose.pitch = 0;
  // Worked: the normalised heading has y ≈ 0.447, so the pitch is atan2(0.447, 1) ≈ 0.42 rad,
  // under a quarter turn and so reached in one frame.
  CarPose.heading = VNorm(VGet(0, 0.5f, 1));
  PosePlayerCarModel();
  EXPECT_NEAR(CarPose.pitch, std::atan2(CarPose.heading.y, 1.0f), 1e-6);
  EXPECT_FLOAT_EQ(LastCall("MV1SetRotationXYZ", kBody).f[0], CarPose.pitch);
}

struct DiveCase {
  const char* name;
  std::vector<int> keys;
  float velocity;
  int startHold;
  int playerFinished;
  bool dives;
};

// The drawn pitch drops by 0.05 only with the brake held, no throttle, a non-zero velocity, no
// rolling-start hold and the player not finished; steering does not cancel it. The comparison is
// with CarPose.pitch after the frame, so the dive is only in the draw.
TEST_F(CarPoseTest, TheBodyDivesUnderTheBrakeAlone) {
  const std::vector<DiveCase> cases = {
      {"brake", {KEY_INPUT_Z}, 30, 0, 0, true},
      {"brake and steering", {KEY_INPUT_Z, KEY_INPUT_LEFT}, 30, 0, 0, true},
      {"brake with throttle", {KEY_INPUT_Z, KEY_INPUT_X}, 30, 0, 0, false},
      {"brake at a standstill", {KEY_INPUT_Z}, 0, 0, 0, false},
      {"brake before GO of a rolling start", {KEY_INPUT_Z}, 40, 1, 0, false},
      {"brake after the finish", {KEY_INPUT_Z}, 20, 0, 1, false},
      {"no brake", {KEY_INPUT_X}, 30, 0, 0, false},
  };
  for (const DiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaceState.startHold = c.startHold;
    RaceState.playerFinished = c.playerFinished;
    DriveState.velocity = c.velocity;
    CarPose.heading = VNorm(VGet(0, 0.1f, 1));
    CarPose.pitch = CarPose.yaw = 0;
    HoldKeys(c.keys);
    HeadlessClearCalls();
    PosePlayerCarModel();
    EXPECT_FLOAT_EQ(LastCall("MV1SetRotationXYZ", kBody).f[0], c.dives ? CarPose.pitch - 0.05f : CarPose.pitch);
  }
}

struct WheelCase {
  const char* name;
  std::vector<int> keys;
  int startHold;
  int playerFinished;
  float frontTurn;  // of the front wheels, beyond the body's yaw
};

// Every tyre rolls about x by the km/h plus π times tyreSpin as it stood before the frame: 100 +
// 2π here. Only tyres 0 and 1 add the steering turn to yaw plus a half turn; both keys cancel, and
// a rolling-start hold or the finish stops the steer.
TEST_F(CarPoseTest, TheTyresRollWithTheBodysYawAndTheFrontOnesSteer) {
  const float lock = 0.5235988f;
  const std::vector<WheelCase> cases = {
      {"straight", {KEY_INPUT_X}, 0, 0, 0},
      {"left", {KEY_INPUT_LEFT}, 0, 0, -lock},
      {"right", {KEY_INPUT_RIGHT, KEY_INPUT_Z}, 0, 0, lock},
      {"both keys", {KEY_INPUT_LEFT, KEY_INPUT_RIGHT}, 0, 0, 0},
      {"before GO of a rolling start", {KEY_INPUT_LEFT}, 1, 0, 0},
      {"after the finish", {KEY_INPUT_RIGHT}, 0, 1, 0},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaceState.startHold = c.startHold;
    RaceState.playerFinished = c.playerFinished;
    DriveState.kmh = 100;
    CarPose.tyreSpin = 2.0;
    CarPose.yaw = 0.4f;
    CarPose.heading = HeadingOfYaw(0.4f);
    HoldKeys(c.keys);
    HeadlessClearCalls();
    PosePlayerCarModel();
    for (int tyre = 0; tyre < 4; ++tyre) {
      const kit::KitCall call = LastCall("MV1SetRotationXYZ", kTyres[tyre]);
      EXPECT_FLOAT_EQ(call.f[0], static_cast<float>(100 + kPi * 2.0)) << "tyre " << tyre;
      EXPECT_FLOAT_EQ(call.f[1], 0.4f + kPi + (tyre < 2 ? c.frontTurn : 0)) << "tyre " << tyre;
      EXPECT_EQ(call.f[2], 0.0f);
    }
    // At 100 km/h the counter advances by 0.3 after the draw.
    EXPECT_NEAR(CarPose.tyreSpin, 2.3, 1e-12);
  }

  // The roll counter wraps to 1 above 150 and rests at 0 on every frame at exactly 0 km/h, after
  // that frame's roll has been drawn.
  const std::vector<std::vector<double>> spins = {{149.8, 100, 1.0}, {149.6, 100, 149.9}, {5.0, 0, 0}, {0, 0, 0}};
  // Worked: 149.8 + 0.3 = 150.1 is above 150, so it becomes 1.0; 149.6 + 0.3 = 149.9 stays; at 0
  // km/h it becomes 0. The drawn roll still uses s[0].
  for (const std::vector<double>& s : spins) {
    CarPose.tyreSpin = s[0];
    DriveState.kmh = static_cast<float>(s[1]);
    HeadlessClearCalls();
    PosePlayerCarModel();
    EXPECT_NEAR(CarPose.tyreSpin, s[2], 1e-9) << "from " << s[0];
    EXPECT_FLOAT_EQ(LastCall("MV1SetRotationXYZ", kTyres[3]).f[0], static_cast<float>(s[1] + kPi * s[0]));
  }
}

// After a move of 30 along z the probes sit 61.8 ahead along travelDirection and 35 out along
// sideVectors: x = 10 ∓ 35, z = 50 + 61.8 = 111.8. They use only the travel vectors, so both
// drifts expect the same probes while the wheels turn with the heading.
TEST_F(CarPoseTest, TheWheelsFollowTheBodyAndTheProbesTheTravel) {
  // SPIRIT TypeR: front axle 61.8, rear axle -60, half track 35.
  CarPose.position = VGet(10, 5, 20);
  CarPose.travelDirection = VGet(0, 0, 1);
  CarPose.sideVectors[0] = VGet(-1, 0, 0);
  CarPose.sideVectors[1] = VGet(1, 0, 0);
  const VECTOR expectedProbes[2] = {VGet(-25, 5, 111.8f), VGet(45, 5, 111.8f)};

  for (const float drift : {0.0f, -0.3f}) {
    SCOPED_TRACE(::testing::Message() << "body turned " << drift);
    CarPose.position = VGet(10, 5, 20);
    CarPose.heading = VTransform(VGet(0, 0, 1), MGetRotY(drift));
    CarPose.bodySideVectors[0] = VTransform(CarPose.heading, QuarterTurnLeft);
    CarPose.bodySideVectors[1] = VTransform(CarPose.heading, QuarterTurnRight);
    HeadlessClearCalls();

    MovePlayerCar(VGet(0, 0, 30));

    const VECTOR p = VGet(10, 5, 50);
    ExpectVector(CarPose.position, p, "position", 1e-3f);
    const kit::KitCall body = LastCall("MV1SetPosition", kBody);
    ExpectVector(VGet(body.f[0], body.f[1], body.f[2]), p, "body placed", 1e-3f);
    // Wheel centres: the body's rectangle turned by the drift about the position.
    const float frontAngle = std::atan2(-35.0f, 61.8f), rearAngle = std::atan2(-35.0f, -60.0f);
    const float frontReach = std::hypot(35.0f, 61.8f), rearReach = std::hypot(35.0f, 60.0f);
    const VECTOR expected[4] = {
        VAdd(p, VScale(HeadingOfYaw(drift + frontAngle), frontReach)),
        VAdd(p, VScale(HeadingOfYaw(drift - frontAngle), frontReach)),
        VAdd(p, VScale(HeadingOfYaw(drift + rearAngle), rearReach)),
        VAdd(p, VScale(HeadingOfYaw(drift - rearAngle), rearReach)),
    };
    for (int w = 0; w < 4; ++w) {
      ExpectVector(CarPose.wheelPositions[w], expected[w], "wheel", 1e-3f);
      const kit::KitCall tyre = LastCall("MV1SetPosition", kTyres[w]);
      ExpectVector(VGet(tyre.f[0], tyre.f[1], tyre.f[2]), expected[w], "tyre placed", 1e-3f);
    }
    ExpectVector(CarPose.probePoints[0], expectedProbes[0], "left probe", 1e-3f);
    ExpectVector(CarPose.probePoints[1], expectedProbes[1], "right probe", 1e-3f);
  }
}

}  // namespace
}  // namespace drivingtest
