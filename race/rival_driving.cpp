#include "race/rival_driving.h"

void UpdateRivalCar() {}
