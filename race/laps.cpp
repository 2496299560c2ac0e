#include "race/laps.h"

LapState PlayerLap;

void UpdatePlayerLap() {}

void UpdateRivalLap() {}
