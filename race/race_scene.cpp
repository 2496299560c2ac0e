#include "race/race_scene.h"

void DrawRaceScene() {}
