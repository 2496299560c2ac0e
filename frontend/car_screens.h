// The handling-type, car, colour and transmission screens of the menu frame.
#pragma once

void RunHandlingTypeScreen();
void RunCarScreen();
void RunColourScreen();
void RunTransmissionScreen();
