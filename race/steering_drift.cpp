#include "race/steering_drift.h"

void UpdatePlayerCar() {}
