#include "race/car_pose.h"

CarPoseRecord CarPose;

void PosePlayerCarModel() {}

void MovePlayerCar(VECTOR) {}
