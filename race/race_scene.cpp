#include "race/race_scene.h"

RaceSceneRecord RaceScene;

void DrawRaceScene() {}
