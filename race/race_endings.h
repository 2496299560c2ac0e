// The two ways a race ends: the player's finish and the race-out.
#pragma once

void UpdateRaceOutSequence();
void UpdateFinishSequence();
