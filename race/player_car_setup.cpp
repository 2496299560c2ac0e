#include "race/player_car_setup.h"

CarModels PlayerCarModels;

void LoadPlayerCar() {}
