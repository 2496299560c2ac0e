// The kit's frame pacing, as the start and the message pump call it (the contract is at the top of
// frame_pacing.cpp).
#pragma once

namespace kit {

// A started kit paces from scratch: no frame held, no program yet known to pace itself.
void ResetFramePacing();
// Waits, if the last flip asked for it, until the next frame's slot, using the spare time.
void HoldFrame();
// The program read the clock or slept: it keeps its own time, and the next frames are not held.
void NoteProgramKeepsTime();

}  // namespace kit
