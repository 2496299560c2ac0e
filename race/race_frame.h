// One race frame and the race's central record.
#pragma once

void RunRaceFrame();
// The larger of the two end phases; the race is over at 6.
int GetRaceEndPhase();
