// One race frame, run by the program frame until the race ends.
#pragma once

void RunRaceFrame();
// The larger of the two end phases; the race is over at 6.
int GetRaceEndPhase();
