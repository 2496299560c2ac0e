#include "race/race_camera.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/laps.h"
#include "race/race_state.h"
#include "records/key_counts.h"

RaceCameraRecord RaceCamera;

namespace {

const VECTOR Up = {0.0f, 1.0f, 0.0f};

// The beginner courses (0 and 3) fly a script of their own; the others share one.
bool IsBeginnerCourse() { return CourseInfo.course % 3 == 0; }

VECTOR Along(VECTOR from, VECTOR direction, float distance) { return VAdd(from, VScale(direction, distance)); }

// Course 0: from high behind on the right down to the front, across to the left, back along the
// left side to rest behind the car. Course 3, its mirror image, flies the other side (s = -1).
VECTOR StepBeginnerScript(VECTOR p, VECTOR t, VECTOR r) {
  RaceCameraRecord& c = RaceCamera;
  const float s = CourseInfo.course == 0 ? 1.0f : -1.0f;
  VECTOR eye = p;
  if (c.introPhase == 0) {
    eye = Along(Along(Along(p, r, 80 * s), t, c.introU), Up, c.introV);
    if (c.introU < 280) c.introU += 5;
    if (c.introV > 40) c.introV -= 8;
    if (c.introU >= 280 && c.introV <= 40) {
      c.introPhase = 1;
      c.introU = 80 * s;
    }
  }
  if (c.introPhase == 1) {
    eye = Along(Along(Along(p, r, c.introU), t, 280), Up, c.introV);
    if (c.introU * s > -80) c.introU -= 2 * s;
    if (c.introU * s <= -80) {
      c.introPhase = 2;
      c.introU = 280;
      c.introV = -80 * s;
    }
    c.introStamp = GetNowCount();
  }
  if (c.introPhase == 2) {
    eye = Along(Along(Along(p, t, c.introU), r, c.introV), Up, c.introHeight);
    if (c.introU > -210) c.introU -= 4;
    if (c.introU <= -120) {
      c.introV += 2 * s;
      c.introHeight += 1;
    }
    if (c.introU <= -210) c.introU = -210;
    if (c.introV * s >= 0) c.introV = 0;
    if (c.introHeight >= 70) c.introHeight = 70;
  }
  return eye;
}

// Courses 1 and 2 approach on the car's left, 4 and 5 on its right: a slow drift ahead and
// inwards, then a pass along the side to behind the car, rising.
VECTOR StepSideScript(VECTOR p, VECTOR t, VECTOR side) {
  RaceCameraRecord& c = RaceCamera;
  VECTOR eye = p;
  if (c.introPhase == 0) {
    eye = Along(Along(Along(p, t, c.introU), side, c.introV), Up, 40);
    if (c.introU < 220) c.introU += 0.2f;
    if (c.introV > 40) c.introV -= 0.2f;
    if (c.introU >= 220 && c.introV <= 40) c.introPhase = 1;
    c.introStamp = GetNowCount();
  }
  if (c.introPhase == 1) {
    eye = Along(Along(Along(p, t, c.introU), side, c.introV), Up, c.introHeight);
    if (c.introU > -250) c.introU -= 4;
    if (c.introU <= -200) {
      c.introV -= 2;
      c.introHeight += 2;
    }
    if (c.introU <= -250) c.introU = -250;
    if (c.introV <= 0) c.introV = 0;
    if (c.introHeight >= 70) c.introHeight = 70;
  }
  return eye;
}

bool IsBraking() {
  return KeyHeld(KEY_INPUT_Z) && !KeyHeld(KEY_INPUT_X) && DriveState.velocity > 0;
}

}  // namespace

void ResetRaceCamera() {
  RaceCamera.view = 1;
  RaceCamera.introPhase = 0;
  RaceCamera.introU = IsBeginnerCourse() ? -200.0f : 180.0f;
  RaceCamera.introV = IsBeginnerCourse() ? 800.0f : 80.0f;
  RaceCamera.introHeight = 40;
}

// Runs again during a race-out before the first crossing of the line: the script then rests
// behind the car and follows it.
void UpdateIntroCamera() {
  if (RaceState.raceRunning == 0 && PlayerLap.lapCount < 1) {
    const VECTOR p = CarPose.position;
    const VECTOR t = CarPose.travelDirection;
    VECTOR eye;
    if (IsBeginnerCourse()) {
      eye = StepBeginnerScript(p, t, CarPose.sideVectors[1]);
    } else {
      eye = StepSideScript(p, t, CarPose.sideVectors[CourseInfo.course < 3 ? 0 : 1]);
    }
    RaceCamera.eye = eye;
    SetCameraPositionAndTarget_UpVecY(eye, VAdd(p, VScale(Up, RaceCamera.introHeight)));
  }
  // The countdown runs on this clock, from the hand-over on.
  const int handOverPhase = IsBeginnerCourse() ? 2 : 1;
  RaceCamera.introClock = RaceCamera.introPhase >= handOverPhase ? GetNowCount() - RaceCamera.introStamp : 0;
}

void UpdateRaceCamera() {
  SetCameraNearFar(2.0f, 31000.0f);
  if (RaceState.raceOver >= 1) return;
  if (RaceState.raceRunning != 1 && PlayerLap.lapCount <= 0) return;
  if (RaceState.raceOutPhase == RACE_OUT_NONE && KeyPressed(KEY_INPUT_A)) {
    RaceCamera.view += 1;
    if (RaceCamera.view > 1) RaceCamera.view = 0;
  }
  const VECTOR p = CarPose.position;
  if (RaceCamera.view == 0) {
    // The bumper view follows the body, which turns further into a drift; it dips under the brake.
    const VECTOR h = CarPose.heading;
    RaceCamera.eye = Along(Along(p, h, 100), Up, 40);
    RaceCamera.target = Along(Along(p, h, 200), Up, IsBraking() ? 25.0f : 40.0f);
  } else {
    const VECTOR t = CarPose.travelDirection;
    RaceCamera.eye = Along(Along(p, t, -250), Up, 70);
    RaceCamera.target = Along(Along(p, t, 200), Up, 70);
  }
  SetCameraPositionAndTarget_UpVecY(RaceCamera.eye, RaceCamera.target);
}
