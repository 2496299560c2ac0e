#include "race/player_car_setup.h"

CarSpecRecord CarSpec;
CarModels PlayerCarModels;

void LoadPlayerCar() {}
