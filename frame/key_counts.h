// How long each key has been held, in frames: what every menu and race frame reads instead of the
// keyboard. A count of 1 is a press in this frame; above 0 is held.
#pragma once

#include <cstdint>

extern uint32_t KeyHoldCounts[256];

int UpdateKeyCounts();
