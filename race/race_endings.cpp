#include "race/race_endings.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/player_car_setup.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "records/key_counts.h"
#include "records/race_settings.h"
#include "records/save_data.h"

namespace {

// The end banner is 380 pixels wide: it waits at 640, just off the right edge, and rests at 220.
constexpr int BannerOffScreen = 640;
constexpr int BannerRest = 220;
constexpr int BannerCreepFrom = 280;

// The finish banner leaves 5 s after the finish; the result waits for X from 9.5 s on; the closing
// banner leaves 5 s after that press.
constexpr int FinishBannerTime = 5000;
constexpr int ResultTime = 9500;
constexpr int FinishClosingTime = 5000;
// The race-out banner leaves 5 s after the race-out began, the closing banner 10 s after it.
constexpr int RaceOutBannerTime = 5000;
constexpr int RaceOutClosingTime = 10000;

// Once finished the car rolls on at 80 km/h along the guide walls; after a race-out it stops.
constexpr float CoastLoss = 0.8f;
constexpr float FinishRollVelocity = 20.0f;

// Sweeps in fast, then creeps through the last 60 pixels to its rest.
void SlideBannerIn() {
  if (RaceState.bannerX > BannerCreepFrom) RaceState.bannerX -= 30;
  if (RaceState.bannerX <= BannerCreepFrom && RaceState.bannerX > BannerRest) RaceState.bannerX -= 1;
}

void SlideBannerOut() { RaceState.bannerX += 50; }

// Phase in slides the banner in until due, which moves on to phase in + 1, sliding it out from
// that same frame. Returns whether the banner has left in phase in + 1.
bool StepBannerPhases(int& phase, int in, bool due) {
  if (phase == in) SlideBannerIn();
  if (phase == in && due) {
    phase = in + 1;
    SlideBannerOut();
  } else if (phase == in + 1) {
    SlideBannerOut();
  }
  return phase == in + 1 && RaceState.bannerX > BannerOffScreen;
}

void StopMusicAndEngine() {
  StopSoundMem(RaceSounds.music);
  StopSoundMem(RaceSounds.engine);
}

// Slows the car by the coasting loss down to floor; at the floor the drift ends. Returns whether
// the car reached the floor.
bool CoastDownTo(float floor) {
  DriveState.velocity -= CoastLoss;
  if (DriveState.velocity > floor) return false;
  DriveState.velocity = floor;
  DriveState.driftLeft = 0;
  DriveState.driftRight = 0;
  return true;
}

// Ahead of the car and to one side, the left on the forward courses and the right on the reverse
// ones, looking back at it.
void PlaceFinishCamera() {
  const VECTOR side = CarPose.sideVectors[CourseInfo.course < 3 ? 0 : 1];
  RaceCamera.target = VAdd(CarPose.position, VGet(0, 50, 0));
  RaceCamera.eye = VAdd(VAdd(VAdd(CarPose.position, VScale(CarPose.travelDirection, 200)), VScale(side, 70)),
                        VGet(0, 40, 0));
  SetCameraPositionAndTarget_UpVecY(RaceCamera.eye, RaceCamera.target);
}

// A VS BATTLE finish is a win, counted once; a TIME ATTACK total below the course's record
// replaces it with its section times.
void EnterResult() {
  if (RaceState.mode == GAME_MODE_VS_BATTLE) {
    if (RaceState.saveState != 0) return;
    SaveData.winCount = WinsWithThisWin();
    RaceState.saveState = 1;
    ApplyUnlockRules();
    return;
  }
  CourseRecord& record = SaveData.courseRecords[CourseInfo.course];
  if (RaceClock.totalTime >= record.bestTotal) return;
  record.bestTotal = RaceClock.totalTime;
  for (int slot = 0; slot < CourseSectionSlots[CourseInfo.course]; ++slot)
    record.sectionTimes[slot] = RaceClock.sectionTimes[slot];
  RaceState.saveState = 1;
}

void UpdateFinishClosing() {
  RaceClock.sinceClosing = GetNowCount() - RaceClock.closingStamp;
  StopMusicAndEngine();
  if (StepBannerPhases(RaceState.finishPhase, FINISH_CLOSING_IN, RaceClock.sinceClosing > FinishClosingTime))
    RaceState.finishPhase = FINISH_RACE_ENDS;
}

}  // namespace

void UpdateFinishSequence() {
  RaceState.raceRunning = 0;
  RaceState.raceOver = 1;
  RaceState.playerFinished = 1;

  if (StepBannerPhases(RaceState.finishPhase, FINISH_BANNER_IN, RaceClock.sinceFinish >= FinishBannerTime))
    RaceState.finishPhase = FINISH_RESULT_PANEL;

  StopSoundMem(RaceSounds.brake);
  StopSoundMem(RaceSounds.squeal);
  PlaceFinishCamera();
  CoastDownTo(FinishRollVelocity);

  if (RaceClock.sinceFinish > ResultTime) {
    const bool xHeld = KeyHeld(KEY_INPUT_X);
    if (xHeld) EnterResult();
    // A write that fails keeps the change pending, so the next frame tries again and the saved
    // message shows only for progress that is on disk.
    if (RaceState.saveState == 1 && WriteSaveData() == 0) RaceState.saveState = 2;
    if (xHeld && RaceState.finishPhase == FINISH_RESULT_PANEL) {
      RaceState.finishPhase = FINISH_CLOSING_IN;
      RaceState.bannerX = BannerOffScreen;
      StopMusicAndEngine();
      RaceClock.closingStamp = GetNowCount();
    }
  }

  if (RaceState.finishPhase >= FINISH_CLOSING_IN) UpdateFinishClosing();
}

void UpdateRaceOutSequence() {
  if (RaceState.raceOutPhase == RACE_OUT_NONE) return;
  RaceState.raceRunning = 0;
  if (CoastDownTo(0.0f) && RaceState.raceOutPhase == RACE_OUT_SLOWING) RaceState.raceOutPhase = RACE_OUT_BANNER_IN;
  MV1SetTextureGraphHandle(PlayerCarModels.body, PlayerCarModels.lightSlot,
                           KeyHeld(KEY_INPUT_Z) ? PlayerCarModels.lightOn : PlayerCarModels.lightOff, FALSE);

  if (StepBannerPhases(RaceState.raceOutPhase, RACE_OUT_BANNER_IN, RaceClock.sinceRaceOut >= RaceOutBannerTime)) {
    RaceState.raceOver = 1;
    StopMusicAndEngine();
    RaceState.bannerX = BannerOffScreen;
    RaceState.raceOutPhase = RACE_OUT_CLOSING_IN;
  } else if (RaceState.raceOutPhase < RACE_OUT_CLOSING_IN) {
    return;
  }

  StopMusicAndEngine();
  if (StepBannerPhases(RaceState.raceOutPhase, RACE_OUT_CLOSING_IN, RaceClock.sinceRaceOut >= RaceOutClosingTime))
    RaceState.raceOutPhase = RACE_OUT_RACE_ENDS;
}
