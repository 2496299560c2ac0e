/*
 * Holds the one shared race record that each race step reads and writes.
 */
#include "race/race_state.h"

RaceStateRecord RaceState;
