// The cars by handling type as the menus list them, the car and colour names they show, and the
// car id a choice stands for.
#pragma once

#include "records/car_catalogue.h"

constexpr int HandlingTypeCount = 3;
constexpr int HandlingTypeSlots = 7;
// A slot beyond the type's list.
constexpr int NoCar = -1;
// The longest name, "ミディアムパープリッシュグレーマイカ", takes 54 bytes in UTF-8.
constexpr int NameBufferSize = 55;

// Car ids by front-end handling type (HandlingType) and carousel slot.
extern const int HandlingTypeCars[HandlingTypeCount][HandlingTypeSlots];
// The name of every colour of every car by type, slot and colour; null beyond a type's list.
extern const char* const ColourNames[HandlingTypeCount][HandlingTypeSlots][CarColourCount];
// The text the car and colour screens show; it keeps its last text until the next copy.
extern char NameBuffer[NameBufferSize];

// How many cars the type's list holds (0 for a type outside the lists).
int GetHandlingTypeCarCount(int type);
// The car of RaceSettings' handling type and slot. A type or slot outside the lists is clamped
// into them, so the race always gets a car of the catalogue.
int GetSelectedCarId();
// Copy the car's or the colour's name into NameBuffer; outside the tables nothing is copied.
void GetCarName(int type, int slot);
void GetColourName(int type, int slot, int colour);
