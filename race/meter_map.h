// The head-up display's assets, the tachometer and the course map.
#pragma once

void LoadRaceHud();
void DrawMeterAndMap();
