#include "race/rival_car_setup.h"

RivalCarRecord RivalCar;

void LoadRivalCar() {}
