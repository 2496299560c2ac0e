#include "race/race_endings.h"

void UpdateRaceOutSequence() {}

void UpdateFinishSequence() {}
