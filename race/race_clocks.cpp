#include "race/race_clocks.h"

void UpdateRaceClocks() {}
