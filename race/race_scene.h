// The race's 3D scene: sky, course, cars and tyre smoke.
#pragma once

void DrawRaceScene();
