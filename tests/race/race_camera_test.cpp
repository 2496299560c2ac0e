/*
 * Tests the intro camera and the race camera. The fixture stands the car at kP, facing and
 * travelling along +x. StartCourse resets the cameras for a course, and RunCameraFrame advances
 * the headless clock 16 ms before running the intro update and then the race update, as a race
 * frame does. LastEye and LastTarget read the eye and target from the latest camera call, so the
 * checks compare what the kit was told with the RaceCamera fields. The tests cover when each
 * camera runs, how the intro's course script hands over and comes to rest, and the chase and
 * bumper views.
 */
#include "race/race_camera.h"

#include "tests/race/race_records.h"

namespace {

// The car is at kP travelling along +x. Left is +z, right is -z and up is +y, so At(kT, -250, 70)
// is (750, 120, -400).
const VECTOR kP = {1000, 50, -400};
const VECTOR kT = {1, 0, 0};
const VECTOR kLeft = {0, 0, 1};
const VECTOR kRight = {0, 0, -1};
const VECTOR kUp = {0, 1, 0};

// A point from kP, distance units along a direction and height units up.
VECTOR At(VECTOR along, float distance, float height) { return VAdd(VAdd(kP, VScale(along, distance)), VScale(kUp, height)); }

class RaceCameraTest : public RaceRecordsTest {
 protected:
  void SetUp() override {
    RaceRecordsTest::SetUp();
    CarPose.position = kP;
    CarPose.travelDirection = CarPose.heading = kT;
    CarPose.sideVectors[0] = kLeft;
    // Heading and travel start out equal. The chase test turns heading alone to tell which one a
    // view follows.
    CarPose.sideVectors[1] = kRight;
  }

  // ResetRaceCamera is given view 0 and intro phase 2, and the test then expects view 1, so the
  // reset itself sets the view.
  void StartCourse(int course) {
    CourseInfo.course = course;
    RaceCamera.view = 0;
    RaceCamera.introPhase = 2;
    ResetRaceCamera();
  }

  // One race frame of the cameras, 16 ms after the last.
  static void RunCameraFrame() {
    HeadlessAdvanceClock(16);
    UpdateIntroCamera();
    UpdateRaceCamera();
  }

  // The eye is the first three floats of the latest camera call, and the target is the three
  // starting at index 3.
  static VECTOR LastEye() { return CallVector(CallsOf("SetCameraPositionAndTarget_UpVecY").back()); }
  static VECTOR LastTarget() { return CallVector(CallsOf("SetCameraPositionAndTarget_UpVecY").back(), 3); }
};

TEST_F(RaceCameraTest, IntroFliesItsCourseScriptHandsOverAndComesToRestBehindTheCar) {
  const struct {
    int course;
    float firstSide;  // which side of the car the first eye stands: + right, - left
    int handOver, rest;
    float restDistance;
  } cases[] = {
      {0, +80, 175, 313, 210}, {3, -80, 175, 313, 210}, {1, -80, 201, 325, 250},
      {2, -80, 201, 325, 250}, {4, +80, 201, 325, 250}, {5, +80, 201, 325, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("course " + std::to_string(c.course));
    StartCourse(c.course);
    EXPECT_EQ(RaceCamera.view, 1);
    int handOver = 0, rest = 0;
    float lastU = 0, lastV = 0, lastHeight = 0;
    for (int frame = 1; frame <= 400; ++frame) {
      HeadlessClearCalls();
      const int phaseBefore = RaceCamera.introPhase;
      RunCameraFrame();
      ASSERT_EQ(CountKitCalls("SetCameraPositionAndTarget_UpVecY"), 1);
      if (frame == 1) {
        EXPECT_FLOAT_EQ(VDot(VSub(LastEye(), kP), kRight), c.firstSide);
        ExpectNear(LastTarget(), At(kT, 0, 40));
      }
      // Courses 0 and 3 hand over on entering phase 2, the others on entering phase 1. The rest
      // frame is the last frame in which introU, introV or introHeight changed.
      const int handOverPhase = c.course % 3 == 0 ? 2 : 1;
      if (handOver == 0 && RaceCamera.introPhase == handOverPhase && phaseBefore < handOverPhase) handOver = frame;
      // Before the hand-over and in its frame the clock stands at 0.
      if (handOver == 0 || handOver == frame) {
        EXPECT_EQ(RaceCamera.introClock, 0) << "frame " << frame;
      }
      const bool moved = RaceCamera.introU != lastU || RaceCamera.introV != lastV || RaceCamera.introHeight != lastHeight;
      if (moved) rest = frame;
      lastU = RaceCamera.introU;
      lastV = RaceCamera.introV;
      lastHeight = RaceCamera.introHeight;
    }
    EXPECT_EQ(handOver, c.handOver);
    EXPECT_EQ(rest, c.rest);
    // The clock counts from the hand-over frame's stamp.
    EXPECT_EQ(RaceCamera.introClock, (400 - c.handOver) * 16);
    ExpectNear(RaceCamera.eye, At(kT, -c.restDistance, 70));
    ExpectNear(LastTarget(), At(kT, 0, 70));
    // Only the race camera's clip distances, and those in every frame.
    EXPECT_EQ(CountKitCalls("SetCameraNearFar"), 1);
    EXPECT_EQ(CallsOf("SetCameraNearFar")[0].f[0], 2.0f);
    EXPECT_EQ(CallsOf("SetCameraNearFar")[0].f[1], 31000.0f);
  }
}

TEST_F(RaceCameraTest, BeginnerIntroSweepsAcrossTheFrontBetweenItsPhaseChanges) {
  // Eyes as distances along the travel direction, the right side vector and up. Frame 96 opens the
  // sweep in front of the car, frame 175 hands over to the run back along the far side; each frame
  // shows the eye of the phase it enters.
  const struct {
    int course, frame;
    float ahead, right, up;
  } cases[] = {
      {0, 96, 280, 80, 40}, {0, 175, 280, -80, 40}, {3, 96, 280, -80, 40}, {3, 175, 280, 80, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("course " + std::to_string(c.course) + ", frame " + std::to_string(c.frame));
    StartCourse(c.course);
    for (int frame = 1; frame <= c.frame; ++frame) RunCameraFrame();
    const VECTOR eye = VAdd(At(kT, c.ahead, c.up), VScale(kRight, c.right));
    ExpectNear(LastEye(), eye);
    ExpectNear(RaceCamera.eye, eye);
    ExpectNear(LastTarget(), At(kT, 0, 40));
  }
}

TEST_F(RaceCameraTest, IntroRunsOnlyBeforeGoAndBeforeTheFirstCrossingButItsClockKeepsCounting) {
  StartCourse(1);
  for (int frame = 0; frame < 250; ++frame) RunCameraFrame();
  const struct {
    const char* stage;
    int running, lapCount, raceOutPhase;
    bool intro;
  } cases[] = {
      {"countdown", 0, 0, 0, true},
      {"race", 1, 0, 0, false},
      {"race after the line", 1, 1, 0, false},
      {"race-out before the line", 0, 0, 1, true},
      {"race-out after the line", 0, 2, 1, false},
  };
  // Only the intro's camera call depends on the stage: it runs while the race is not running and
  // lapCount is 0. introClock grows by 16 in every stage.
  for (const auto& c : cases) {
    RaceState.raceRunning = c.running;
    RaceState.raceOutPhase = c.raceOutPhase;
    PlayerLap.lapCount = c.lapCount;
    const int clock = RaceCamera.introClock;
    HeadlessClearCalls();
    HeadlessAdvanceClock(16);
    UpdateIntroCamera();
    EXPECT_EQ(CountKitCalls("SetCameraPositionAndTarget_UpVecY"), c.intro ? 1 : 0) << c.stage;
    EXPECT_EQ(RaceCamera.introClock, clock + 16) << c.stage;
  }
}

// Near and far are set on every call. The camera follows while running, or in a race-out once past
// the line. A hold count of 1 flips the view only while the race runs.
TEST_F(RaceCameraTest, RaceCameraRunsFromGoUntilTheRaceIsOverAndTakesTheViewKeyOnlyBeforeAnEnding) {
  const struct {
    const char* stage;
    int running, over, lapCount, raceOutPhase;
    bool follows, toggles;
  } cases[] = {
      {"intro", 0, 0, 0, 0, false, false},
      {"race", 1, 0, 0, 0, true, true},
      {"race-out after the line", 0, 0, 1, 1, true, false},
      {"race-out before the line", 0, 0, 0, 1, false, false},
      {"finish", 0, 1, 6, 0, false, false},
      {"race over", 0, 1, 2, 4, false, false},
  };
  KeyHoldCounts[KEY_INPUT_A] = 1;
  for (const auto& c : cases) {
    RaceState.raceRunning = c.running;
    RaceState.raceOver = c.over;
    RaceState.raceOutPhase = c.raceOutPhase;
    PlayerLap.lapCount = c.lapCount;
    RaceCamera.view = 1;
    HeadlessClearCalls();
    UpdateRaceCamera();
    EXPECT_EQ(CountKitCalls("SetCameraNearFar"), 1) << c.stage;
    EXPECT_EQ(CountKitCalls("SetCameraPositionAndTarget_UpVecY"), c.follows ? 1 : 0) << c.stage;
    EXPECT_EQ(RaceCamera.view, c.toggles ? 0 : 1) << c.stage;
  }
}

TEST_F(RaceCameraTest, ChaseFollowsTheTravelAndBumperTheBodyDippingUnderTheBrake) {
  RaceState.raceRunning = 1;
  CarPose.heading = VNorm(VGet(1, 0, 1));  // turned further into a drift than the car travels
  RaceCamera.view = 1;
  UpdateRaceCamera();
  // The chase view follows travelDirection, not the turned heading: the eye is 250 behind and 70
  // up, and the target is 200 ahead at the same height.
  ExpectNear(LastEye(), At(kT, -250, 70));
  ExpectNear(LastTarget(), At(kT, 200, 70));
  ExpectNear(RaceCamera.eye, LastEye());
  ExpectNear(RaceCamera.target, LastTarget());

  const struct {
    uint32_t brake, throttle;
    float velocity, targetHeight;
  } cases[] = {
      {0, 0, 30, 40}, {1, 0, 30, 25}, {9, 0, 30, 25}, {1, 1, 30, 40}, {1, 0, 0, 40},
  };
  // The bumper view follows heading: the eye is 100 ahead and 40 up. The target is 200 ahead and
  // 40 up, dropping to 25 while the brake is held without throttle and the car is moving.
  RaceCamera.view = 0;
  for (const auto& c : cases) {
    KeyHoldCounts[KEY_INPUT_Z] = c.brake;
    KeyHoldCounts[KEY_INPUT_X] = c.throttle;
    DriveState.velocity = c.velocity;
    UpdateRaceCamera();
    ExpectNear(LastEye(), At(CarPose.heading, 100, 40));
    EXPECT_FLOAT_EQ(VDot(VSub(LastTarget(), At(CarPose.heading, 200, 0)), kUp), c.targetHeight)
        << "brake " << c.brake << ", throttle " << c.throttle << ", velocity " << c.velocity;
  }
}

TEST_F(RaceCameraTest, ATogglesTheViewOncePerPress) {
  RaceState.raceRunning = 1;
  RaceCamera.view = 1;
  const struct {
    uint32_t aCount;
    int view;
  } frames[] = {{1, 0}, {2, 0}, {3, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 0}};
  for (const auto& f : frames) {
    KeyHoldCounts[KEY_INPUT_A] = f.aCount;
    UpdateRaceCamera();
    EXPECT_EQ(RaceCamera.view, f.view);
    // The new view shows in the frame of the press.
    ExpectNear(LastEye(), f.view == 0 ? At(kT, 100, 40) : At(kT, -250, 70));
  }
}

}  // namespace
