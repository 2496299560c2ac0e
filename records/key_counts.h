// How long each key has been held, in frames: what every menu and race frame reads instead of the
// keyboard. A count of 1 is a press in this frame; above 0 is held.
#pragma once

#include <cstdint>

extern uint32_t KeyHoldCounts[256];

int UpdateKeyCounts();

inline bool KeyHeld(int key) { return KeyHoldCounts[key] > 0; }
// Pressed in this frame: held for exactly one frame so far.
inline bool KeyPressed(int key) { return KeyHoldCounts[key] == 1; }
