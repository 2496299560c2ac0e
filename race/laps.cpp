#include "race/laps.h"

#include "kit/kit.h"
#include "race/car_pose.h"
#include "race/course_setup.h"
#include "race/race_clocks.h"
#include "race/race_endings.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"

LapState PlayerLap;

namespace {

// Frames of the course model that count the race.
constexpr int ZoneAFrame = 2;  // just before the start and finish line
constexpr int ZoneBFrame = 3;  // just after it
constexpr int FirstCheckpointFrame = 4;
constexpr int CheckpointCount = 4;

// Only the checkpoints of a course's group lie under the road: beginner, advance, expert.
constexpr int GroupCheckpoints[3] = {1, 2, 4};

enum ZoneState { ZONE_NONE = 0, ZONE_A = 1, ZONE_B = 2 };

bool IsOverFrame(int frame, VECTOR position) {
  return MV1CollCheck_Line(CourseInfo.courseModel, frame, position, VSub(position, VGet(0, 100, 0))).HitFlag > 0;
}

// The line is crossed forward by going from zone A onto zone B. Zone B is looked at before zone A,
// so a frame on both counts a pending crossing and takes it back at once. Returns whether a lap
// was counted.
bool StepZoneState(LapState& lap, bool onZoneA, bool onZoneB) {
  if (!onZoneA && !onZoneB) {
    lap.zoneState = ZONE_NONE;
    return false;
  }
  bool counted = false;
  if (onZoneB) {
    if (lap.zoneState == ZONE_A) {
      if (lap.reverseDebt == 0) {
        ++lap.lapCount;
        counted = true;
      } else {
        --lap.reverseDebt;
      }
    }
    lap.zoneState = ZONE_B;
  }
  if (onZoneA) {
    if (lap.zoneState == ZONE_B) ++lap.reverseDebt;
    lap.zoneState = ZONE_A;
  }
  return counted;
}

// The latch lets one pass over an extension frame add time once, however many frames it takes.
void ExtendTimeBudget() {
  if (CourseInfo.extensionLatch != 0) return;
  CourseInfo.timeBudget += CourseInfo.extensionSeconds;
  CourseInfo.extensionLatch = 1;
}

void RequestBanner(int& request) {
  if (request == 0) request = 1;
}

}  // namespace

void UpdatePlayerLap() {
  const VECTOR position = CarPose.position;
  const bool onZoneA = IsOverFrame(ZoneAFrame, position);
  const bool onZoneB = IsOverFrame(ZoneBFrame, position);
  bool onCheckpoint[CheckpointCount];
  for (int j = 0; j < CheckpointCount; ++j) onCheckpoint[j] = IsOverFrame(FirstCheckpointFrame + j, position);

  if (StepZoneState(PlayerLap, onZoneA, onZoneB)) {
    PlayerLap.sector = 0;
    // Reaching the line the first time starts the race's laps and earns nothing.
    if (PlayerLap.lapCount > 1) {
      ExtendTimeBudget();
      RequestBanner(RaceState.extensionBanner);
      RequestBanner(RaceState.lapBanner);
    }
  }

  if (PlayerLap.lapCount >= CourseInfo.laps + 1) {
    if (RaceState.finishPhase == FINISH_NONE) RaceState.finishPhase = FINISH_BANNER_IN;
    UpdateFinishSequence();
  }

  // In order only, after the first crossing, and not while a backward crossing is unpaid.
  for (int j = 0; j < CheckpointCount; ++j) {
    if (onCheckpoint[j] && PlayerLap.reverseDebt == 0 && PlayerLap.sector == j && PlayerLap.lapCount > 0) {
      PlayerLap.sector = j + 1;
      ExtendTimeBudget();
      RequestBanner(RaceState.extensionBanner);
    }
  }

  bool onExtensionFrame = onZoneB;
  for (int j = 0; j < GroupCheckpoints[CourseInfo.course % 3]; ++j) onExtensionFrame = onExtensionFrame || onCheckpoint[j];
  if (!onExtensionFrame) CourseInfo.extensionLatch = 0;
}

void UpdateRivalLap() {
  const bool onZoneA = IsOverFrame(ZoneAFrame, RivalCar.position);
  const bool onZoneB = IsOverFrame(ZoneBFrame, RivalCar.position);
  StepZoneState(RivalCar.lap, onZoneA, onZoneB);
  if (RivalCar.lap.lapCount >= CourseInfo.laps + 1 && RaceState.raceOutPhase == RACE_OUT_NONE)
    RaceState.raceOutPhase = RACE_OUT_SLOWING;
}

int UpdateTimeLeft() {
  if (RaceState.raceOutPhase != RACE_OUT_NONE) return 0;
  if (RaceState.raceRunning == 0 || RaceState.raceOver != 0) return CourseInfo.timeBudget;
  const int timeLeft = CourseInfo.timeBudget - RaceClock.elapsed / 1000;
  if (timeLeft > 0) return timeLeft;
  RaceState.raceOutPhase = RACE_OUT_SLOWING;
  return 0;
}
