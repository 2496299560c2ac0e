// Control of the headless back end, for tests: a scripted keyboard, clock and random source, a
// window that closes on cue, and the record of what the game drew and played.
#pragma once

#include <functional>
#include <vector>

#include "kit/core/base/call_log.h"

// Puts the back end in its initial state (keys up, clock at 1000 ms, window open, no hook, no
// script, empty call record). Handle numbers keep counting.
void HeadlessReset();
// The next DxLib_Init fails.
void HeadlessFailInit(bool fail);
void HeadlessSetKey(int keyCode, bool down);
// Called after every ScreenFlip with the number of flips so far (1 for the first).
void HeadlessSetFrameHook(std::function<void(int flips)> hook);
int HeadlessFlipCount();
// ProcessMessage reports the window gone once this many flips have happened (0: at once).
void HeadlessCloseWindowAfterFlips(int flips);
// The clock (GetNowCount); Sleep advances it.
void HeadlessSetNow(int ms);
void HeadlessAdvanceClock(int ms);
// The clock as GetNowCount gives it, read without the program reading it: the kit holds a program
// that reads the clock no longer.
int HeadlessNow();
// Values GetRand returns in order (each taken modulo max + 1), then a fixed sequence that
// HeadlessReset starts again.
void HeadlessSetRandScript(std::vector<int> values);
// Models loaded and not yet deleted.
int HeadlessLiveModelCount();
// The calls recorded since the last reset or clear.
const std::vector<kit::KitCall>& HeadlessCalls();
void HeadlessClearCalls();
