#include "race/meter_map.h"

void LoadRaceHud() {}

void DrawMeterAndMap() {}
