// One race frame, run by the program frame until the race ends.
#pragma once

#include "race/race_state.h"

void RunRaceFrame();
// The larger of the two end phases; the race is over at RaceEndedPhase.
int GetRaceEndPhase();
// The last phase of either ending: the race loop ends after the frame that reaches it.
constexpr int RaceEndedPhase = FINISH_RACE_ENDS;
static_assert(RACE_OUT_RACE_ENDS == RaceEndedPhase, "both endings end the race at the same phase");
