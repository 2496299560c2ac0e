#include "race/meter_map.h"

HudAssetsRecord HudAssets;

void LoadRaceHud() {}

void DrawMeterAndMap() {}
