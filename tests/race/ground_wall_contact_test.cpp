/*
 * Tests how the cars meet the ground, walls, guide walls and each other. Each test sets the shared
 * car, drive and race records, runs one contact routine or whole frames, and checks the resulting
 * position, travel, speed and hit sounds. The test course is a model whose frame 0 is the road,
 * frame 1 the walls and frame 8 the guide walls. The computer car's body collides through frame 4.
 * Sound and query counts come from the headless kit's call log, so each case clears that log
 * before it acts. Most cases also advance the clock by 10 s first.
 */
#include "race/ground_wall_contact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/race/driving_fixture.h"

namespace drivingtest {
namespace {

// Converts degrees to radians.
constexpr float kDegree = kPi / 180;

// A wall in the plane x = 100 facing -X and a guide wall in x = -100 facing +X, one triangle
// each, from below the road to well above the cars.
const std::vector<VECTOR> kWall = {{100, -100, -2000}, {100, -100, 6000}, {100, 700, -2000}};
// Same corners as kWall mirrored in x, with the last two swapped, so the triangle faces the other
// way.
const std::vector<VECTOR> kGuideWall = {{-100, -100, -2000}, {-100, 700, -2000}, {-100, -100, 6000}};

// Travel at this hit angle against the wall of x = 100 (90: along it, 180: straight in).
VECTOR TravelAtHitAngle(float degrees) { return VGet(-std::cos(degrees * kDegree), 0, std::sin(degrees * kDegree)); }

class GroundWallContactTest : public DrivingTest {
 protected:
  // Each test starts on this course with a flat road, one wall and one guide wall. The hit sound
  // is loaded so that its handle can pick out hit plays among the logged calls.
  void SetUp() override {
    DrivingTest::SetUp();
    ModelFixture course;
    course.frames[0] = Road(0);
    course.frames[1] = Triangles(kWall);
    course.frames[8] = Triangles(kGuideWall);
    CourseInfo.courseModel = course.Load();
    ASSERT_NE(CourseInfo.courseModel, -1);
    // HitSoundsPlayed matches plays against this handle.
    RaceSounds.hit = LoadSoundMem("Sound\\hit.ogg");
    ASSERT_NE(RaceSounds.hit, -1);
    SetRivalCapsule();
  }

  // The computer car with the player car's capsule.
  static void SetRivalCapsule() {
    // Gives the computer car the same capsule as the player car, so both cars' collision queries
    // have the same reach.
    RivalCar.capsuleFront = CarSpec.capsuleFront;
    RivalCar.capsuleRear = CarSpec.capsuleRear;
    RivalCar.capsuleRadius = CarSpec.capsuleRadius;
  }

  static void PlacePlayer(VECTOR position, VECTOR travel) {
    CarPose.position = position;
    CarPose.travelDirection = travel;
    // Heading and travel start equal, so a test sees changes to travel only.
    CarPose.heading = travel;
  }

  // A new hit finds the last hit sound over.
  static int HitSoundsPlayed() {
    // Counts plays since the last clear of the call log and requires each one to be a background
    // play.
    int plays = 0;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "PlaySoundMem" && call.handle == RaceSounds.hit) {
        EXPECT_EQ(call.i[0], DX_PLAYTYPE_BACK);
        ++plays;
      }
    }
    return plays;
  }
};

struct GroundCase {
  const char* name;
  // The road's rise per unit of x and of z.
  float slopeX, slopeZ;
  float carX;
  // The height of the car and of both probe points before alignment.
  float probeY;
  // The expected change of the car's height, which tests the 12 to 16 band and the search reach.
  float expectedRise;
  VECTOR expectedTravel;
  bool offRoad = false;  // the computer car then sinks by 1
};

TEST_F(GroundWallContactTest, TheCarSettles12To16AboveTheRoadAndTakesItsSlope) {
  // Unit vector of a slope rising 0.1 per unit of z: (0, 0.1, 1) / sqrt(1.01).
  const float up = 1 / std::sqrt(1.01f), along = 0.1f / std::sqrt(1.01f);
  const std::vector<GroundCase> cases = {
      {"14 above", 0, 0, 0, 14, 0, {0, 0, 1}},
      {"10 above rises", 0, 0, 0, 10, 2, {0, 0, 1}},
      {"20 above sinks", 0, 0, 0, 20, -2, {0, 0, 1}},
      {"12 above holds", 0, 0, 0, 12, 0, {0, 0, 1}},
      {"16 above holds", 0, 0, 0, 16, 0, {0, 0, 1}},
      {"40 above still finds the road", 0, 0, 0, 40, -2, {0, 0, 1}},
      {"41 above finds nothing", 0, 0, 0, 41, 0, {0, 0, 1}, true},
      {"uphill", 0, 0.1f, 0, 6.18f + 14, 0, {0, along, up}},
      {"downhill", 0, -0.1f, 0, -6.18f + 14, 0, {0, -along, up}},
      {"tilted sideways: one probe up, one down", 0.1f, 0, 0, 14, 0, {0, 0, 1}},
      // Front-left beyond the road's edge at x = -2000 reads the road at height 0.
      {"front-right alone", 0, 0.1f, -1990, 30, -2, {0, along, up}},
      {"front-right alone near height 0", 0, 0, -1990, 14, 0, {0, 0, 1}},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelFixture course;
    course.frames[0] = Road(0, c.slopeX, c.slopeZ);
    // Each case loads its road under a distinct name, taken from its index in the list.
    CourseInfo.courseModel = course.Load(std::to_string(&c - cases.data()));
    // The same set-up is aligned once for each car, and the results are compared against the same
    // expectations.
    for (const int rival : {0, 1}) {
      SCOPED_TRACE(rival ? "computer car" : "player car");
      VECTOR& position = rival ? RivalCar.position : CarPose.position;
      VECTOR& travel = rival ? RivalCar.travelDirection : CarPose.travelDirection;
      VECTOR& heading = rival ? RivalCar.heading : CarPose.heading;
      VECTOR* side = rival ? RivalCar.sideVectors : CarPose.sideVectors;
      VECTOR* probes = rival ? RivalCar.probePoints : CarPose.probePoints;
      position = VGet(c.carX, c.probeY, 0);
      travel = heading = VGet(0, 0, 1);
      side[0] = VGet(-1, 0, 0);
      side[1] = VGet(1, 0, 0);
      // The probes sit 35 to either side and 61.8 ahead. On a slope of 0.1 the road is 6.18 higher
      // there, hence the uphill and downhill heights.
      probes[0] = VGet(c.carX - 35, c.probeY, 61.8f);
      probes[1] = VGet(c.carX + 35, c.probeY, 61.8f);

      rival ? AlignRivalCarToGround() : AlignPlayerCarToGround();

      // An off-road computer car ends 1 lower; an off-road player car stays where it was.
      EXPECT_EQ(position.y, c.probeY + c.expectedRise - (c.offRoad && rival ? 1.0f : 0.0f));
      ExpectVector(travel, c.expectedTravel, "travel");
      ExpectVector(heading, c.expectedTravel, "heading");
    }
  }
}

// Speed and push are given per wall contact against the wall at x = 100.
struct WallCase {
  const char* name;
  float hitAngle;
  float kmh;
  float velocity;
  float carX;
  float expectedVelocity;
  bool slides;
  float push;  // along -X, the wall's normal
  float length = 1;  // of the travel direction; the caller's renormalising may leave it a little long
};

TEST_F(GroundWallContactTest, ThePlayerCarSlidesAlongWallsAndBouncesOffThemHeadOn) {
  // The speed lost by a slide along a wall, about 1.667. The 90 km/h cases keep their speed.
  const float slideLoss = 2.0f / 1.2f;
  const std::vector<WallCase> cases = {
      {"along the wall at 150 km/h", 90, 150, 37.5f, 60, 37.5f - slideLoss, true, 20},
      {"glancing at 150 km/h", 100, 150, 37.5f, 60, 37.5f - slideLoss, true, 20},
      {"glancing at 90 km/h", 100, 90, 22.5f, 60, 22.5f, true, 20},
      {"124 degrees slides", 124, 150, 37.5f, 50, 37.5f - slideLoss, true, 20},
      {"126 degrees is head-on", 126, 150, 37.5f, 50, 37.5f - 4, false, 40},
      {"head-on at 200 km/h", 180, 200, 50, 40, 36, false, 40},
      {"head-on at 90 km/h", 180, 90, 22.5f, 40, 22.5f, false, 40},
      {"head-on, the cosine rounded just past -1", 180, 200, 50, 40, 36, false, 40, std::nextafter(1.0f, 2.0f)},
      {"head-on, faster than the frame's start", 180, 100, 50, 40, 40, false, 40},
      {"clear of the wall", 100, 150, 37.5f, -40, 37.5f, false, 0},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stretching travel covers the head-on case where the cosine rounds just past -1.
    const VECTOR travel = VScale(TravelAtHitAngle(c.hitAngle), c.length);
    PlacePlayer(VGet(c.carX, 14, 0), travel);
    DriveState.kmh = c.kmh;
    DriveState.velocity = c.velocity;
    // 10 s on, the hit sound of the previous case has ended, so a new hit plays it again.
    HeadlessAdvanceClock(10000);
    HeadlessClearCalls();

    CollidePlayerWithWalls();

    EXPECT_NEAR(DriveState.velocity, c.expectedVelocity, 1e-5);
    // A slide removes the component along the wall's normal and keeps z unnormalised. A head-on
    // hit leaves travel as it was.
    ExpectVector(CarPose.travelDirection, c.slides ? VGet(0, 0, travel.z) : travel, "travel");
    // Sliding pushes the car 20 off the wall, head-on 40. Examples: 60 ends at 40, and 40 ends at
    // 0.
    ExpectVector(CarPose.position, VGet(c.carX - c.push, 14, 0), "position");
    EXPECT_EQ(HitSoundsPlayed(), c.push > 0 ? 1 : 0);
    // One query, its list released also when it is empty.
    EXPECT_EQ(CountKitCalls("MV1CollCheck_Capsule"), 1);
    EXPECT_EQ(CountKitCalls("MV1CollResultPolyDimTerminate"), 1);
  }
}

TEST_F(GroundWallContactTest, EveryTouchedPolygonPushesAndSlowsOnceTheHitSoundStartsOnce) {
  // The wall as two triangles whose shared edge passes the car.
  ModelFixture course;
  course.frames[0] = Road(0);
  course.frames[1] = Triangles({{100, -100, -2000},
                                {100, -100, 2000},
                                {100, 128, -2000},
                                {100, -100, 2000},
                                {100, 128, 2000},
                                {100, 128, -2000}});
  CourseInfo.courseModel = course.Load("split");
  PlacePlayer(VGet(60, 14, 0), TravelAtHitAngle(100));
  DriveState.kmh = 150;
  DriveState.velocity = 37.5f;
  HeadlessClearCalls();
  CollidePlayerWithWalls();
  EXPECT_NEAR(DriveState.velocity, 37.5f - 2 * 2.0f / 1.2f, 1e-5);
  ExpectVector(CarPose.position, VGet(20, 14, 0), "pushed twice");
  EXPECT_EQ(HitSoundsPlayed(), 1);

  // While the sound still plays a new hit does not restart it; once it is over, it does.
  PlacePlayer(VGet(60, 14, 0), TravelAtHitAngle(100));
  // The log was not cleared, so the count stays 1 only if this hit did not start the sound again.
  CollidePlayerWithWalls();
  EXPECT_EQ(HitSoundsPlayed(), 1);
  HeadlessAdvanceClock(10000);
  PlacePlayer(VGet(60, 14, 0), TravelAtHitAngle(100));
  // After 10 s the sound is over, and the same hit plays it a second time.
  CollidePlayerWithWalls();
  EXPECT_EQ(HitSoundsPlayed(), 2);
}

TEST_F(GroundWallContactTest, TheComputerCarSlidesOffWallsAndBothCarsOffGuideWallsSilently) {
  struct Case {
    const char* name;
    void (*collide)();
    bool rival;
    float carX;
    float hitAngle;  // against the wall it meets
    float velocity;
    float expectedVelocity;
    float push;  // along +X
  };
  const std::vector<Case> cases = {
      {"computer car, wall, fast", CollideRivalWithWalls, true, 60, 100, 30, 29, -10},
      {"computer car, wall, at 100 km/h", CollideRivalWithWalls, true, 60, 100, 25, 25, -10},
      {"computer car, wall, straight in", CollideRivalWithWalls, true, 40, 170, 30, 29, -10},
      {"computer car, guide wall", CollideRivalWithGuideWalls, true, -60, 100, 30, 30, 10},
      {"player car, guide wall", CollidePlayerWithGuideWalls, false, -60, 100, 30, 30, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Against the guide wall the hit angle mirrors.
    VECTOR travel = TravelAtHitAngle(c.hitAngle);
    // Mirroring x aims the approach at the guide wall at x = -100 instead of the wall.
    if (c.push > 0) travel.x = -travel.x;
    VECTOR& position = c.rival ? RivalCar.position : CarPose.position;
    VECTOR& travelDirection = c.rival ? RivalCar.travelDirection : CarPose.travelDirection;
    float& velocity = c.rival ? RivalCar.velocity : DriveState.velocity;
    position = VGet(c.carX, 14, 0);
    travelDirection = travel;
    (c.rival ? RivalCar.heading : CarPose.heading) = travel;
    velocity = c.velocity;
    // Keeps km/h at four times the velocity, as elsewhere in these cases: 30 means 120 km/h and 25
    // means 100.
    DriveState.kmh = c.velocity * 4;
    HeadlessAdvanceClock(10000);
    HeadlessClearCalls();

    c.collide();

    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-6);
    ExpectVector(travelDirection, VGet(0, 0, travel.z), "slid along");
    ExpectVector(position, VGet(c.carX + c.push, 14, 0), "pushed out");
    EXPECT_EQ(HitSoundsPlayed(), 0);
  }
}

TEST_F(GroundWallContactTest, ThePlayerCarMeetsTheComputerCarsBodyAsItStoodOneUpdateBefore) {
  ModelFixture body;
  // The body's collision frame is a triangle in its own x = 0 plane. Placed at x = 100 it stands
  // like the wall.
  body.frames[4] = Triangles({{0, -100, -200}, {0, -100, 200}, {0, 200, -200}});
  RivalCar.models.body = body.Load("body");
  MV1SetPosition(RivalCar.models.body, VGet(100, 0, 0));
  DriveState.kmh = 120;

  struct Step {
    VECTOR bodyAt;  // where the body is placed before the query
    float expectedVelocity;
    float push;
  };
  // Each query sees the body where it stood for the previous call. Step 1 moves it away and still
  // hits, step 2 misses, step 3 moves it back and still misses, and step 4 hits again.
  const std::vector<Step> steps = {
      {{100, 0, 0}, 29.9f, 8}, {{1000, 0, 0}, 29.9f, 8},  // still the place of the last refresh
      {{1000, 0, 0}, 30, 0},   {{100, 0, 0}, 30, 0},     {{100, 0, 0}, 29.9f, 8},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i);
    MV1SetPosition(RivalCar.models.body, steps[i].bodyAt);
    PlacePlayer(VGet(60, 14, 0), VGet(0, 0, 1));
    DriveState.velocity = 30;
    HeadlessAdvanceClock(10000);
    HeadlessClearCalls();
    CollidePlayerWithRival();
    EXPECT_NEAR(DriveState.velocity, steps[i].expectedVelocity, 1e-6);
    ExpectVector(CarPose.position, VGet(60 - steps[i].push, 14, 0), "pushed");
    ExpectVector(CarPose.travelDirection, VGet(0, 0, 1), "travel kept");
    EXPECT_EQ(HitSoundsPlayed(), steps[i].push > 0 ? 1 : 0);
  }

  // At 100 km/h the touch only pushes.
  DriveState.kmh = 100;
  DriveState.velocity = 30;
  PlacePlayer(VGet(60, 14, 0), VGet(0, 0, 1));
  CollidePlayerWithRival();
  EXPECT_EQ(DriveState.velocity, 30.0f);
  EXPECT_NEAR(CarPose.position.x, 52, 1e-4);
}

struct ContactChoiceCase {
  const char* name;
  int mode;
  int playerFinished;
  float carX;
  // The velocity is zero, so any change of x comes only from contacts.
  float expectedX;  // after the frame, the car not moving
  int capsuleQueries;
};

TEST_F(GroundWallContactTest, ThePlayerFrameTestsTheComputerCarInVsBattleAndGuideWallsAfterTheFinish) {
  ModelFixture body;
  body.frames[4] = Triangles({{0, -100, -200}, {0, -100, 200}, {0, 200, -200}});
  RivalCar.models.body = body.Load("body");
  // The body plane now stands at x = -20, which the car at -60 reaches in VS BATTLE and is pushed
  // 8 away from, to -68.
  MV1SetPosition(RivalCar.models.body, VGet(-20, 0, 0));
  const std::vector<ContactChoiceCase> cases = {
      {"VS BATTLE touches the computer car", GAME_MODE_VS_BATTLE, 0, -60, -68, 2},
      {"TIME ATTACK never does", GAME_MODE_TIME_ATTACK, 0, -60, -60, 1},
      {"guide walls after the finish", GAME_MODE_TIME_ATTACK, 1, -60, -50, 2},
      {"walls always", GAME_MODE_TIME_ATTACK, 0, 60, 40, 1},
  };
  for (const ContactChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaceState.mode = c.mode;
    RaceState.playerFinished = c.playerFinished;
    DriveState.velocity = 0;
    DriveState.kmh = 0;
    PlacePlayer(VGet(c.carX, 14, 0), VGet(0, 0, 1));
    CarPose.probePoints[0] = VGet(c.carX - 35, 14, 61.8f);
    CarPose.probePoints[1] = VGet(c.carX + 35, 14, 61.8f);
    // No keys are held, so the frame adds no movement of its own.
    HoldKeys({});
    HeadlessClearCalls();
    UpdatePlayerCar();
    EXPECT_NEAR(CarPose.position.x, c.expectedX, 1e-4);
    // The two line queries are the ground probes. The capsule count is 1 for the walls, plus 1 for
    // the computer car or for the guide walls.
    EXPECT_EQ(CountKitCalls("MV1CollCheck_Line"), 2);
    EXPECT_EQ(CountKitCalls("MV1CollCheck_Capsule"), c.capsuleQueries);
    EXPECT_EQ(CountKitCalls("MV1CollResultPolyDimTerminate"), c.capsuleQueries);
  }
}

// Corners turned by a yaw about the origin.
std::vector<VECTOR> Turned(const std::vector<VECTOR>& corners, const MATRIX& turn) {
  std::vector<VECTOR> turned;
  for (const VECTOR& corner : corners) turned.push_back(VTransform(corner, turn));
  return turned;
}

// A plane of wall: a point on it and its normal, toward the drivable side.
struct WallPlane {
  VECTOR point;
  VECTOR normal;
};

// The car at full throttle from `start` along `travel`, frame by frame: it never gets behind any
// of the walls, and ends up against each of them.
void ExpectThrottleKeepsTheCarInFrontOf(const std::vector<WallPlane>& walls, VECTOR start, VECTOR travel) {
  DriveState.velocity = 30;
  DriveState.gear = 3;
  RaceState.raceRunning = 1;
  CarPose.position = start;
  CarPose.travelDirection = CarPose.heading = travel;
  CarPose.sideVectors[0] = VTransform(travel, QuarterTurnLeft);
  CarPose.sideVectors[1] = VTransform(travel, QuarterTurnRight);
  CarPose.bodySideVectors[0] = CarPose.sideVectors[0];
  CarPose.bodySideVectors[1] = CarPose.sideVectors[1];
  // A zero move before the first frame.
  MovePlayerCar(VGet(0, 0, 0));
  for (int frame = 0; frame < 60; ++frame) {
    HoldKeys({KEY_INPUT_X});
    UpdateEngineAndGears();
    UpdatePlayerCar();
    for (const WallPlane& wall : walls) {
      // A positive distance along the normal means the car is still on the drivable side of that
      // plane.
      ASSERT_GT(VDot(VSub(CarPose.position, wall.point), wall.normal), 0) << "frame " << frame;
    }
  }
  // Within 150 of every plane at the end, so the car has reached each wall rather than stopped
  // short of it.
  for (const WallPlane& wall : walls) EXPECT_LT(VDot(VSub(CarPose.position, wall.point), wall.normal), 150);
}

TEST_F(GroundWallContactTest, ACarDrivenStraightAtAWallStopsAtItFromEveryDirection) {
  // The wall of the plane x = 400, facing the car at the origin heading +X.
  const std::vector<VECTOR> wall = {{400, -100, -2000}, {400, -100, 6000}, {400, 700, -2000}};
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE(::testing::Message() << "turned " << step * 3 << " degrees");
    // 120 steps of 3 degrees turn the wall and the car together through a full circle.
    const MATRIX turn = MGetRotY(static_cast<float>(step * 3) * kDegree);
    ModelFixture course;
    course.frames[0] = Road(0);
    course.frames[1] = Triangles(Turned(wall, turn));
    CourseInfo.courseModel = course.Load(std::to_string(step));
    ExpectThrottleKeepsTheCarInFrontOf({{VTransform(VGet(400, 0, 0), turn), VTransform(VGet(-1, 0, 0), turn)}},
                                       VGet(0, 14, 0), VTransform(VGet(1, 0, 0), turn));
    // Stops at the first direction whose helper failed fatally.
    if (HasFatalFailure()) return;
  }
}

TEST_F(GroundWallContactTest, ACarSlidingAlongAWallStopsInTheInnerCornerFromEveryDirection) {
  // The wall of z = 100 facing -Z, which the car meets at 10 degrees and slides along, into the
  // wall of x = 400 facing -X.
  const std::vector<VECTOR> walls = {{-2000, -100, 100}, {-2000, 700, 100}, {6000, -100, 100},
                                     {400, -100, -2000}, {400, -100, 6000}, {400, 700, -2000}};
  for (int step = 0; step < 45; ++step) {
    SCOPED_TRACE(::testing::Message() << "turned " << step * 8 << " degrees");
    // 45 steps of 8 degrees make a full circle.
    const MATRIX turn = MGetRotY(static_cast<float>(step * 8) * kDegree);
    ModelFixture course;
    course.frames[0] = Road(0);
    course.frames[1] = Triangles(Turned(walls, turn));
    CourseInfo.courseModel = course.Load(std::to_string(step));
    const std::vector<WallPlane> planes = {{VTransform(VGet(0, 0, 100), turn), VTransform(VGet(0, 0, -1), turn)},
                                           {VTransform(VGet(400, 0, 0), turn), VTransform(VGet(-1, 0, 0), turn)}};
    ExpectThrottleKeepsTheCarInFrontOf(planes, VTransform(VGet(-300, 14, 0), turn),
                                       VTransform(VGet(std::cos(10 * kDegree), 0, std::sin(10 * kDegree)), turn));
    if (HasFatalFailure()) return;
  }
}

using CourseDrivingTest = DrivingTest;

// The rolling start of the beginner course with no hand on the wheel: the walls alone steer the
// car round, as they steer the computer car, and the road keeps it at its height.
TEST_F(CourseDrivingTest, WallsAloneTakeARollingCarRoundTheBeginnerCourseOnTheRoad) {
  for (const int course : {0, 3}) {
    SCOPED_TRACE(::testing::Message() << "course " << course);
    // Course 3 is the mirrored layout, so the outward distance is read on the other side of x.
    const float side = course == 0 ? 1.0f : -1.0f;  // the first bend turns right, reversed left
    StartCar(kBalanceFiveGear, course, 0);
    CourseInfo.courseModel = MV1LoadModel(course == 0 ? "Model\\beginner.mqo" : "Model\\beginnerRev.mqo");
    MV1SetScale(CourseInfo.courseModel, VGet(45, 45, 45));
    RaceSounds.hit = LoadSoundMem("Sound\\hit.ogg");
    const VECTOR start = VGet(0, -50, -13300);
    CarPose.position = start;
    HeadlessClearCalls();
    float farthestOut = 0, nearestReturn = 1e9f;
    for (int frame = 0; frame < 2600; ++frame) {
      DriveFrame({});
      HeadlessAdvanceClock(16);
      const MV1_COLL_RESULT_POLY road =
          MV1CollCheck_Line(CourseInfo.courseModel, 0, CarPose.position, VSub(CarPose.position, VGet(0, 100, 0)));
      ASSERT_EQ(road.HitFlag, 1) << "frame " << frame;
      // Stays within 2 of 14 above the road, the middle of the 12 to 16 settling band.
      ASSERT_NEAR(CarPose.position.y - road.HitPosition.y, 14, 2) << "frame " << frame;
      farthestOut = std::max(farthestOut, side * CarPose.position.x);
      // Only after frame 1000, once the car is well away from the start, is its nearest return
      // measured. Coming back within 1500 shows it went round.
      if (frame > 1000) nearestReturn = std::min(nearestReturn, VSize(VSub(CarPose.position, start)));
    }
    EXPECT_GT(farthestOut, 9000);
    EXPECT_LT(nearestReturn, 1500);
    // A positive count means the car touched walls on the way round.
    EXPECT_GT(CountKitCalls("PlaySoundMem"), 0);
    EXPECT_EQ(RaceState.startHold, 1);
    // The steering stays at zero.
    EXPECT_EQ(DriveState.steerLeft + DriveState.steerRight, 0.0f);
  }
}

}  // namespace
}  // namespace drivingtest
