#include "race/race_sound.h"

void LoadRaceSounds() {}

void UpdateRaceSounds() {}
