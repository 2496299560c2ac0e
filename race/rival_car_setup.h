// The computer car of a race, loaded in both modes.
#pragma once

#include "race/player_car_setup.h"

struct RivalCarRecord {
  CarModels models;
};

extern RivalCarRecord RivalCar;

void LoadRivalCar();
