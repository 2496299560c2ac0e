/*
 * Checks how the race scene draws, using the headless kit's call record. It covers the order of
 * sky, course, tyre smoke and cars, when each kind of smoke appears, where its puffs land, and how
 * each cloud's offset behind the car steps from frame to frame. The fixture gives the course, both
 * cars and the pose distinct handles and wheel positions, so each draw can be traced to its
 * source, and Draws reduces the record to one word a draw for order checks.
 */
#include "race/race_scene.h"

#include "race/player_car_setup.h"
#include "records/race_settings.h"
#include "tests/race/race_records.h"

namespace {

constexpr int kSky = 901, kCourse = 902, kSmoke = 903;

class RaceSceneTest : public RaceRecordsTest {
 protected:
  void SetUp() override {
    RaceRecordsTest::SetUp();
    CourseInfo.skyModel = kSky;
    CourseInfo.courseModel = kCourse;
    // The last field is the smoke image that the puffs are drawn with; the rival's is 0.
    PlayerCarModels = CarModels{910, {911, 912, 913, 914}, 0, 0, 0, 0, 0, kSmoke};
    RivalCar.models = CarModels{920, {921, 922, 923, 924}, 0, 0, 0, 0, 0, 0};
    CarPose.position = VGet(300, 20, -700);
    CarPose.travelDirection = VGet(0, 0, 1);
    // Wheels sit 100 apart along x with z at 0, so a puff's z comes only from its jitter and the
    // cloud's offset.
    for (int w = 0; w < 4; ++w) CarPose.wheelPositions[w] = VGet(100.0f * w, 10, 0);
    // With the limit at 1, only a steer value of 1 is at the limit; the 0.5 of the straight case
    // is not.
    DriveState.steerLimit = 1;
  }

  // What the scene drew, one word a draw: the models by handle, the smoke as "smoke", the
  // filtering as "nearest" or "bilinear".
  static std::vector<std::string> Draws() {
    std::vector<std::string> draws;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "MV1DrawModel") draws.push_back(std::to_string(call.handle));
      if (call.op == "SetDrawMode") draws.push_back(call.i[0] == DX_DRAWMODE_NEAREST ? "nearest" : "bilinear");
      // A run of billboard calls reads as one "smoke", so two clouds drawn back to back still show
      // as a single smoke draw.
      if (call.op == "DrawBillboard3D" && (draws.empty() || draws.back() != "smoke")) draws.push_back("smoke");
    }
    return draws;
  }
};

TEST_F(RaceSceneTest, DrawsSkyCourseSmokePlayerAndInVsBattleTheComputerCar) {
  DriveState.driftLeft = 1;
  // The wheels follow the body in the order 912, 913, 914, 911, and the rival car follows the
  // player only in VS battle.
  const std::vector<std::string> player = {"901", "902", "nearest", "smoke", "bilinear",
                                           "910", "912", "913", "914", "911"};
  const std::vector<std::string> rival = {"920", "922", "923", "924", "921"};
  for (const int mode : {GAME_MODE_VS_BATTLE, GAME_MODE_TIME_ATTACK}) {
    HeadlessClearCalls();
    RaceState.mode = mode;
    DrawRaceScene();
    std::vector<std::string> expected = player;
    if (mode == GAME_MODE_VS_BATTLE) expected.insert(expected.end(), rival.begin(), rival.end());
    EXPECT_EQ(Draws(), expected) << "mode " << mode;
    // The sky stands at the car before it is drawn.
    ASSERT_EQ(CountKitCalls("MV1SetPosition"), 1);
    EXPECT_EQ(HeadlessCalls()[0].op, "MV1SetPosition");
    EXPECT_EQ(HeadlessCalls()[0].handle, kSky);
    ExpectNear(CallVector(HeadlessCalls()[0]), CarPose.position);
    ExpectNear(RaceScene.skyPosition, CarPose.position);
  }
}

TEST_F(RaceSceneTest, SmokeKindsFollowDriftAndSteeringAtItsLimitAboveEightyKmh) {
  const struct {
    const char* state;
    int driftLeft, driftRight;
    float steerLeft, steerRight, kmh;
    int puffs, sizeLimit;
  } cases[] = {
      {"straight", 0, 0, 0.5f, 0, 200, 0, 0},
      {"drift left", 1, 0, 0, 0, 50, 60, 60},
      {"drift right", 0, 1, 0, 0, 50, 60, 60},
      {"left at the limit", 0, 0, 1, 0, 80.5f, 60, 56},
      {"right at the limit", 0, 0, 0, 1, 200, 60, 56},
      {"at the limit at 80 km/h", 0, 0, 1, 0, 80, 0, 0},
      {"both kinds", 1, 0, 0, 1, 120, 120, 60},
  };
  for (const auto& c : cases) {
    DriveState.driftLeft = c.driftLeft;
    DriveState.driftRight = c.driftRight;
    DriveState.steerLeft = c.steerLeft;
    DriveState.steerRight = c.steerRight;
    DriveState.kmh = c.kmh;
    HeadlessClearCalls();
    DrawRaceScene();
    const std::vector<kit::KitCall> puffs = CallsOf("DrawBillboard3D");
    EXPECT_EQ(static_cast<int>(puffs.size()), c.puffs) << c.state;
    float largest = 0;
    for (const kit::KitCall& puff : puffs) {
      EXPECT_EQ(puff.handle, kSmoke);
      EXPECT_EQ(puff.f[3], 0.5f);
      EXPECT_EQ(puff.f[4], 0.5f);
      EXPECT_EQ(puff.f[6], 0.0f);
      EXPECT_EQ(puff.i[0], TRUE);
      EXPECT_EQ(puff.i[1], FALSE);
      largest = std::max(largest, puff.f[5]);
    }
    EXPECT_LE(largest, static_cast<float>(c.sizeLimit)) << c.state;
    // Point filtering for the smoke alone; bilinear for the rest of the frame.
    const std::vector<kit::KitCall> modes = CallsOf("SetDrawMode");
    // The switch to point filtering and back happens even when no puff is drawn, as in the
    // straight case.
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].i[0], DX_DRAWMODE_NEAREST);
    EXPECT_EQ(modes[1].i[0], DX_DRAWMODE_BILINEAR);
  }
}

TEST_F(RaceSceneTest, PuffsTakeJitterAndSizeInOrderBehindTheRearWheelsFirst) {
  DriveState.driftRight = 1;
  RaceScene.driftSmokeOffset = 40;
  CarPose.travelDirection = VGet(0.6f, 0, 0.8f);
  // Each puff takes four values in turn: x jitter, y jitter taken downward, z jitter, then size.
  // Puff 0 takes 1, 2, 3, 44 and puff 1 takes 5, 10, 0, 60.
  HeadlessSetRandScript({1, 2, 3, 44, 5, 10, 0, 60});
  DrawRaceScene();
  const std::vector<kit::KitCall> puffs = CallsOf("DrawBillboard3D");
  ASSERT_EQ(puffs.size(), 60u);
  // With the offset at 40 and the travel direction (0.6, 0, 0.8), the cloud sits 40 back along it:
  // (-24, 0, -32).
  const VECTOR behind = VGet(-24, 0, -32);
  ExpectNear(CallVector(puffs[0]), VAdd(VAdd(CarPose.wheelPositions[2], VGet(1, -2, 3)), behind));
  EXPECT_EQ(puffs[0].f[5], 44.0f);
  ExpectNear(CallVector(puffs[1]), VAdd(VAdd(CarPose.wheelPositions[3], VGet(5, -10, 0)), behind));
  EXPECT_EQ(puffs[1].f[5], 60.0f);
  // Every pass visits the wheels rear-left, rear-right, front-left, front-right.
  const int wheels[4] = {2, 3, 0, 1};
  for (size_t i = 0; i < puffs.size(); ++i) {
    const VECTOR fromWheel = VSub(CallVector(puffs[i]), VAdd(CarPose.wheelPositions[wheels[i % 4]], behind));
    EXPECT_TRUE(fromWheel.x >= 0 && fromWheel.x <= 5 && fromWheel.y >= -10 && fromWheel.y <= 0 &&
                fromWheel.z >= 0 && fromWheel.z <= 5)
        << "puff " << i;
  }
}

TEST_F(RaceSceneTest, EachKindStepsItsOwnOffsetPerFrameAndRestartsAtTheWheels) {
  DriveState.driftLeft = 1;
  DriveState.steerRight = 1;
  DriveState.kmh = 150;
  // Drift smoke steps 20 a frame and slide smoke 40, and each frame draws at the offset held
  // before the step. After 120 and 240 respectively, each offset starts again at 0, so both repeat
  // every seven frames.
  const int drift[] = {0, 20, 40, 60, 80, 100, 120, 0, 20};
  const int slide[] = {0, 40, 80, 120, 160, 200, 240, 0, 40};
  for (int frame = 0; frame < 9; ++frame) {
    HeadlessClearCalls();
    // 120 puffs take four values each, so 480 zeros keep every jitter at 0 and leave only the
    // offset in z.
    HeadlessSetRandScript(std::vector<int>(480, 0));
    DrawRaceScene();
    const std::vector<kit::KitCall> puffs = CallsOf("DrawBillboard3D");
    ASSERT_EQ(puffs.size(), 120u);
    // Each cloud shares one offset: behind the rear-left wheel along the travel direction.
    EXPECT_EQ(puffs[0].f[2], -static_cast<float>(drift[frame])) << "frame " << frame;
    // Puffs 0 to 59 are the drift cloud and 60 to 119 the steering cloud, drawn in that order.
    EXPECT_EQ(puffs[59].f[2], -static_cast<float>(drift[frame])) << "frame " << frame;
    EXPECT_EQ(puffs[60].f[2], -static_cast<float>(slide[frame])) << "frame " << frame;
    EXPECT_EQ(puffs[119].f[2], -static_cast<float>(slide[frame])) << "frame " << frame;
  }
  // A frame without a drift takes the drift smoke back to the wheels; the slide smoke holds its
  // place at 80 km/h and goes back only once both accumulators are below the limit.
  DriveState.driftLeft = 0;
  DriveState.kmh = 80;
  DrawRaceScene();
  EXPECT_EQ(RaceScene.driftSmokeOffset, 0);
  // Frame 8 drew the slide cloud at 40 and stepped the offset to 80; a frame at exactly 80 km/h
  // neither draws that cloud nor resets its offset.
  EXPECT_EQ(RaceScene.slideSmokeOffset, 80);
  DriveState.steerRight = 0.99f;
  DrawRaceScene();
  EXPECT_EQ(RaceScene.slideSmokeOffset, 0);
}

}  // namespace
