#include "race/laps.h"

LapState PlayerLap;

void UpdatePlayerLap() {}

void UpdateRivalLap() {}

int UpdateTimeLeft() { return 0; }
