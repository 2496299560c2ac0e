#include "frontend/car_screens.h"

void RunHandlingTypeScreen() {}
void RunCarScreen() {}
void RunColourScreen() {}
void RunTransmissionScreen() {}
