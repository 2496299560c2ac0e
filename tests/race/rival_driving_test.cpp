/*
 * UpdateRivalCar advances the computer car by one frame. These tests pin what that frame does to
 * the RivalCar record and to the kit's recorded model calls: the velocity cap by level and course
 * group, and the stop before GO and after the laps. They also cover the move along the flattened
 * travel direction, where the body, wheels and probes land, the eased drawn yaw and the tyre roll.
 * The fixture resets the race records through RaceRecordsTest, then gives a five-lap course, level
 * 1, an acceleration of 0.05 and a straight +Z heading. With no course loaded, each frame also
 * lowers the car by kSinkWithoutGround, and every expected position takes that in.
 */
#include "race/rival_driving.h"

#include "tests/race/race_records.h"

namespace {

constexpr float kPi = 3.14159265f;
// No course is loaded here, so the ground probes miss and the car sinks this much each frame.
constexpr float kSinkWithoutGround = 1.0f;

class RivalDriving : public RaceRecordsTest {
 protected:
  void SetUp() override {
    // The base set-up runs first so the records are reset before these values are written on top
    // of them.
    RaceRecordsTest::SetUp();
    CourseInfo.laps = 5;
    RivalCar.level = 1;
    RivalCar.accel = 0.05f;
    RivalCar.travelDirection = RivalCar.heading = VGet(0, 0, 1);
    // The body handle is 50 and the four tyres 51 to 54, so recorded calls can be told apart by
    // handle alone.
    RivalCar.models = CarModels{50, {51, 52, 53, 54}, 0, 0, 0, 0, 0, 0};
  }
};

TEST_F(RivalDriving, VelocityStopsAtTheCapOfItsLevelAndCourseGroup) {
  // Caps by level, for the beginner, advance and expert courses; the reverse courses share them.
  const float caps[6][3] = {{70, 63, 57}, {71, 66, 58}, {72, 69, 59}, {73, 71, 61}, {74, 74, 63}, {75.5f, 75, 65}};
  // The race must be running for the acceleration to be added at all; the next test shows the
  // other states.
  RaceState.raceRunning = 1;
  for (int level = 1; level <= 6; ++level) {
    for (int course = 0; course < 6; ++course) {
      // Courses 3 to 5 take the column of courses 0 to 2 through course % 3.
      const float cap = caps[level - 1][course % 3];
      RivalCar.level = level;
      CourseInfo.course = course;
      // Starting 0.07 under the cap, one step of 0.05 stays under it and the second would pass it
      // by 0.03, so the second call must clamp to the cap exactly: level 1 on course 0 goes 69.93,
      // then 69.98, then 70 rather than 70.03.
      RivalCar.velocity = cap - 0.07f;
      UpdateRivalCar();
      EXPECT_FLOAT_EQ(RivalCar.velocity, cap - 0.07f + 0.05f) << "level " << level << ", course " << course;
      UpdateRivalCar();
      EXPECT_EQ(RivalCar.velocity, cap) << "level " << level << ", course " << course;
    }
  }
  // A level without a row leaves the velocity uncapped.
  for (const int level : {0, 7}) {
    // Levels 0 and 7 fall outside the six rows, so 100 only grows by the 0.05 step.
    RivalCar.level = level;
    RivalCar.velocity = 100;
    UpdateRivalCar();
    EXPECT_FLOAT_EQ(RivalCar.velocity, 100.05f) << "level " << level;
  }
}

TEST_F(RivalDriving, VelocityFollowsTheRaceAndStopsForGoodOnceTheLapsAreDone) {
  const struct {
    const char* stage;
    int running, over, lapCount;
    float velocity, expected;
  } cases[] = {
      {"rolling start before GO", 0, 0, 0, 40, 40},
      {"standing start before GO", 0, 0, 0, 0, 0},
      {"race running", 1, 0, 3, 40, 40.05f},
      {"last lap", 1, 0, 5, 40, 40.05f},
      {"laps done while the race runs", 1, 0, 6, 40, 0},
      {"laps done before GO", 0, 0, 6, 40, 0},
      {"race-out before the race is over", 0, 0, 2, 55, 55},
      {"race over", 0, 1, 2, 55, 0},
  };
  // Before GO the velocity is kept as given, neither grown nor zeroed, so both a rolling 40 and a
  // standing 0 pass through. A lap count of 6 on the five-lap course zeroes it whether or not the
  // race runs, and so does raceOver.
  for (const auto& c : cases) {
    RaceState.raceRunning = c.running;
    RaceState.raceOver = c.over;
    RivalCar.lap.lapCount = c.lapCount;
    RivalCar.velocity = c.velocity;
    // The position is reset each case so the frame's move straight along +Z equals the velocity
    // after the update: 40.05 while running, 0 once stopped.
    RivalCar.position = VGet(0, 0, 0);
    UpdateRivalCar();
    EXPECT_FLOAT_EQ(RivalCar.velocity, c.expected) << c.stage;
    ExpectNear(RivalCar.position, VGet(0, -kSinkWithoutGround, c.expected));
  }
}

TEST_F(RivalDriving, DrivesAlongItsFlattenedDirectionAndPlacesBodyWheelsAndProbes) {
  RivalCar.frontAxle = 30;
  RivalCar.rearAxle = -25;
  RivalCar.halfTrack = 10;
  RivalCar.velocity = 50;
  RivalCar.position = VGet(100, 5, 200);
  RivalCar.travelDirection = VGet(3, 7, 4);  // a slope's tilt is dropped before the frame's move
  UpdateRivalCar();

  // (3, 7, 4) flattens to (3, 0, 4) and normalises to (0.6, 0, 0.8); the side vectors are that
  // direction turned a quarter turn each way in the ground plane.
  const VECTOR t = VGet(0.6f, 0, 0.8f), left = VGet(-0.8f, 0, 0.6f), right = VGet(0.8f, 0, -0.6f);
  ExpectNear(RivalCar.travelDirection, t);
  ExpectNear(RivalCar.heading, t);
  ExpectNear(RivalCar.sideVectors[0], left);
  ExpectNear(RivalCar.sideVectors[1], right);
  // The motion is the flattened direction times the velocity 50.
  ExpectNear(RivalCar.motion, VGet(30, 0, 40));
  // (100, 5, 200) plus (30, 0, 40), less the sink, gives (130, 4, 240).
  const VECTOR p = VGet(130, 5 - kSinkWithoutGround, 240);
  ExpectNear(RivalCar.position, p);
  // Wheels 0 and 1 sit on the front axle 30 ahead, 2 and 3 on the rear axle 25 behind, each set 10
  // to the left or right by the half track.
  const VECTOR wheels[4] = {VAdd(VAdd(p, VScale(t, 30)), VScale(left, 10)), VAdd(VAdd(p, VScale(t, 30)), VScale(right, 10)),
                            VAdd(VAdd(p, VScale(t, -25)), VScale(left, 10)), VAdd(VAdd(p, VScale(t, -25)), VScale(right, 10))};
  for (int w = 0; w < 4; ++w) ExpectNear(RivalCar.wheelPositions[w], wheels[w]);
  // The first two probe points coincide with the front wheels.
  ExpectNear(RivalCar.probePoints[0], wheels[0]);
  ExpectNear(RivalCar.probePoints[1], wheels[1]);

  // The body is placed first, then the tyres front-right, rear-left, rear-right, front-left.
  const std::vector<kit::KitCall> placed = CallsOf("MV1SetPosition");
  ASSERT_EQ(placed.size(), 5u);
  // -1 stands for the body; the rest are wheel indexes in call order.
  const int order[5] = {-1, 1, 2, 3, 0};
  for (int i = 0; i < 5; ++i) {
    const int wheel = order[i];
    EXPECT_EQ(placed[i].handle, wheel < 0 ? 50 : RivalCar.models.tyres[wheel]);
    ExpectNear(CallVector(placed[i]), wheel < 0 ? p : wheels[wheel]);
  }
  const std::vector<kit::KitCall> turned = CallsOf("MV1SetRotationXYZ");
  // There are five rotation calls too, the body's first; the tyres' ones are checked in the tyre
  // test.
  ASSERT_EQ(turned.size(), 5u);
  EXPECT_EQ(turned[0].handle, 50);
  // The body's Y rotation is atan2(x, z) of the travel direction, about 0.64 here, plus π.
  ExpectNear(CallVector(turned[0]), VGet(0, std::atan2(0.6f, 0.8f) + kPi, 0));
}

TEST_F(RivalDriving, DrawnYawTurnsAtMostAQuarterTurnPerFrame) {
  const struct {
    float drawn;
    VECTOR heading;
    float expected;
  } cases[] = {
      {0, VGet(1, 0, 0), kPi / 2},             // a quarter turn: at once
      {0, VGet(0, 0, -1), kPi / 2},            // a half turn: a quarter of it this frame
      {0, VGet(-1, 0, -1), -kPi / 2},          // the shorter way round, to the left
      {3.0f, VGet(-0.1411f, 0, -0.99f), std::atan2(-0.1411f, -0.99f)},  // across the ±π seam
  };
  // The target yaw is atan2(x, z) of the travel direction, and the change is wrapped into ±π
  // before being limited to ±π/2. (0, 0, −1) aims at π and gets π/2 this frame; (−1, 0, −1) aims
  // at −3π/4 and gets −π/2. From 3.0, the target near −3.0 is a raw change of −6.0 that wraps to
  // about +0.28, so it is reached at once.
  for (const auto& c : cases) {
    RivalCar.yaw = c.drawn;
    RivalCar.travelDirection = c.heading;
    UpdateRivalCar();
    EXPECT_NEAR(RivalCar.yaw, c.expected, 1e-5f) << "from " << c.drawn;
  }
  // The half turn completes in the next frame.
  RivalCar.yaw = 0;
  // From 0 towards π: π/2 after the first call, π after the second.
  RivalCar.travelDirection = VGet(0, 0, -1);
  UpdateRivalCar();
  UpdateRivalCar();
  EXPECT_NEAR(RivalCar.yaw, kPi, 1e-5f);
}

TEST_F(RivalDriving, TyresRollByAFreshRandomAngleThatGrowsWithVelocity) {
  for (const float velocity : {0.0f, 12.0f}) {
    // Calls are cleared each pass so the five rotation calls found belong to this frame only.
    HeadlessClearCalls();
    // The scripted draws go to the tyres in their placement order, front-right first.
    HeadlessSetRandScript({7, 0, 100, 33});
    RivalCar.velocity = velocity;
    UpdateRivalCar();
    const std::vector<kit::KitCall> turned = CallsOf("MV1SetRotationXYZ");
    ASSERT_EQ(turned.size(), 5u);
    const int draws[4] = {7, 0, 100, 33};
    const int tyreOrder[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
      // Index 0 is the body's call, so the tyres start at index 1.
      EXPECT_EQ(turned[i + 1].handle, RivalCar.models.tyres[tyreOrder[i]]);
      // The roll about X is draw × velocity × π, so velocity 0 gives 0 for any draw, and at 12 the
      // draw 7 gives 84π; the Y rotation is π on every tyre.
      EXPECT_FLOAT_EQ(turned[i + 1].f[0], static_cast<float>(draws[i]) * velocity * kPi);
      EXPECT_FLOAT_EQ(turned[i + 1].f[1], kPi);
    }
  }
}

TEST_F(RivalDriving, TravelCancelledByAWallCarriesOnAlongTheBody) {
  RivalCar.heading = VGet(0.6f, 0.2f, 0.8f);
  // A travel direction straight up flattens to zero length; the car then takes its heading
  // flattened, (0.6, 0, 0.8), and moves 10 along it to (6, −1, 8).
  RivalCar.travelDirection = VGet(0, 1, 0);
  RivalCar.velocity = 10;
  UpdateRivalCar();
  ExpectNear(RivalCar.travelDirection, VNorm(VGet(0.6f, 0, 0.8f)));
  ExpectNear(RivalCar.position, VGet(6, -kSinkWithoutGround, 8));
}

}  // namespace
