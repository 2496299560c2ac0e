// A record of when frames reach the window, for measuring smoothness from outside the game. Only
// the frame bench's build of the game (VELTRANE_PRESENT_LOG defined) keeps it: the game itself
// reads no environment variable.
#pragma once

namespace kit::present_log {

// Called after each swap; meshDraws is the number of model meshes the frame drew.
void NoteSwap(int meshDraws);

}  // namespace kit::present_log
