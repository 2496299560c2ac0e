/*
 * Holds the player car's pose and places its body and tyre models from it. PosePlayerCarModel
 * eases the drawn yaw and pitch toward the heading through FollowAngle, dips the body under
 * braking, rolls all four tyres and turns the front pair under steering. MovePlayerCar adds a
 * frame's motion, then sets the wheels from the heading and body side vectors but the probes from
 * the travel direction and side vectors, which must already be set.
 */
#include "race/car_pose.h"

#include <cmath>

#include "kit/kit.h"
#include "race/engine_gearbox.h"
#include "race/player_car_setup.h"
#include "race/race_state.h"
#include "records/key_counts.h"
#include "records/pi.h"

CarPoseRecord CarPose;

namespace {

constexpr float TwoPi = 2 * Pi;
constexpr float QuarterTurn = 1.5707964f;
constexpr float FrontWheelLock = 0.5235988f;
constexpr float BrakeDive = 0.05f;

}  // namespace

// Example: current 0 and target 2.5 give d 2.5, excess about 0.93 and a result of a quarter turn;
// current 3.0 and target -3.0 wrap d from -6.0 to about 0.28, so target comes back as it is.
float FollowAngle(float current, float target) {
  float d = target - current;
  if (d < -Pi) {
    d += TwoPi;
  } else if (d > Pi) {
    d -= TwoPi;
  }
  float excess = 0.0f;
  if (d > QuarterTurn) {
    excess = d - QuarterTurn;
  } else if (d < -QuarterTurn) {
    excess = d + QuarterTurn;
  }
  return target - excess;
}

void PosePlayerCarModel() {
  const VECTOR h = CarPose.heading;
  CarPose.yaw = FollowAngle(CarPose.yaw, std::atan2(h.x, h.z));
  // Pitch takes the heading's rise over a run of one, not over its horizontal length.
  CarPose.pitch = FollowAngle(CarPose.pitch, std::atan2(h.y, 1.0f));

  // The models face -Z, hence the half turn.
  const float bodyYaw = CarPose.yaw + Pi;
  const bool driverInControl = !RaceState.playerFinished && !RaceState.startHold;
  MV1SetRotationXYZ(PlayerCarModels.body, VGet(CarPose.pitch, bodyYaw, 0.0f));
  // While braking without throttle and moving forward, the body's rotation is set again with the
  // nose dipped by BrakeDive.
  if (driverInControl && KeyHeld(KEY_INPUT_Z) && !KeyHeld(KEY_INPUT_X) && DriveState.velocity > 0.0f) {
    MV1SetRotationXYZ(PlayerCarModels.body, VGet(CarPose.pitch - BrakeDive, bodyYaw, 0.0f));
  }

  const float roll = static_cast<float>(DriveState.kmh + Pi * CarPose.tyreSpin);
  for (int tyre = 0; tyre < 4; ++tyre) MV1SetRotationXYZ(PlayerCarModels.tyres[tyre], VGet(roll, bodyYaw, 0.0f));
  if (driverInControl) {
    const bool left = KeyHeld(KEY_INPUT_LEFT);
    const bool right = KeyHeld(KEY_INPUT_RIGHT);
    // Both arrows or neither leave the front tyres straight; indices 0 and 1 are the front pair.
    if (left != right) {
      const float frontYaw = left ? bodyYaw - FrontWheelLock : bodyYaw + FrontWheelLock;
      for (int tyre = 0; tyre < 2; ++tyre) MV1SetRotationXYZ(PlayerCarModels.tyres[tyre], VGet(roll, frontYaw, 0.0f));
    }
  }

  // The counter climbs 0.3 a call from 1.0, passes 150 after 497 calls and starts at 1.0 again; a
  // stopped car holds it at 0.
  CarPose.tyreSpin += 0.3;
  if (CarPose.tyreSpin > 150.0) CarPose.tyreSpin = 1.0;
  if (DriveState.kmh == 0.0f) CarPose.tyreSpin = 0.0;
}

void MovePlayerCar(VECTOR motion) {
  CarPose.position = VAdd(CarPose.position, motion);
  MV1SetPosition(PlayerCarModels.body, CarPose.position);

  const VECTOR p = CarPose.position;
  const VECTOR front = VScale(CarPose.heading, CarSpec.frontAxle);
  const VECTOR rear = VScale(CarPose.heading, CarSpec.rearAxle);
  const VECTOR bodyLeft = VScale(CarPose.bodySideVectors[0], CarSpec.halfTrack);
  const VECTOR bodyRight = VScale(CarPose.bodySideVectors[1], CarSpec.halfTrack);
  CarPose.wheelPositions[0] = VAdd(VAdd(p, bodyLeft), front);
  CarPose.wheelPositions[1] = VAdd(VAdd(p, bodyRight), front);
  CarPose.wheelPositions[2] = VAdd(VAdd(p, bodyLeft), rear);
  CarPose.wheelPositions[3] = VAdd(VAdd(p, bodyRight), rear);

  // The probes stay on the line of travel, so that a drifting body does not tilt the car.
  const VECTOR travelFront = VScale(CarPose.travelDirection, CarSpec.frontAxle);
  CarPose.probePoints[0] = VAdd(VAdd(p, VScale(CarPose.sideVectors[0], CarSpec.halfTrack)), travelFront);
  CarPose.probePoints[1] = VAdd(VAdd(p, VScale(CarPose.sideVectors[1], CarSpec.halfTrack)), travelFront);

  for (int tyre = 0; tyre < 4; ++tyre) MV1SetPosition(PlayerCarModels.tyres[tyre], CarPose.wheelPositions[tyre]);
}
