// The race time, the section times and the timers of the two endings.
#pragma once

void UpdateRaceClocks();
