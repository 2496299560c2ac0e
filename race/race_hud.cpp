#include "race/race_hud.h"

void DrawRaceHud() {}
