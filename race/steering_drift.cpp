#include "race/steering_drift.h"

void DetectDriftStart() {}

void UpdatePlayerCar() {}
