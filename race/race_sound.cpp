#include "race/race_sound.h"

RaceSoundsRecord RaceSounds;

void LoadRaceSounds() {}

void UpdateRaceSounds() {}
