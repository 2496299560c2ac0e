// Start-up, message processing, the frame, the clock and random numbers.
#pragma once

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The draw target that ScreenFlip shows.
#define DX_SCREEN_BACK (-2)

// Before DxLib_Init: TRUE opens a 640x480 window, FALSE (the default) full screen.
int ChangeWindowMode(int windowed);
// Before DxLib_Init: the window's title (UTF-8).
int SetMainWindowText(const char* title);
// Before DxLib_Init: 108 gives the program's own icon; other ids leave the default.
int SetWindowIconID(int iconId);
// The kit writes no log file in any case; kept for the game's start-up order.
int SetOutApplicationLogValidFlag(int enabled);
// Opens the window and the devices; negative on failure (then nothing else may be called but this again).
int DxLib_Init();
// Frees every resource and closes the window; 0.
int DxLib_End();
// 0 while the window lives; non-zero once it has been closed, and from then on always.
int ProcessMessage();
// DX_SCREEN_BACK: every draw goes to the back buffer. 0, or -1 for another target.
int SetDrawScreen(int screen);
// Clears the whole back buffer to black and its depth.
int ClearDrawScreen();
// Shows the back buffer. Unless the program read the clock or slept within the last 61 flips (it
// keeps its own time), the next ProcessMessage returns no sooner than the next frame's slot, 1/60 s
// after the previous one: the contract is at the top of kit/core/system/frame_pacing.cpp.
int ScreenFlip();
// Monotonic milliseconds. Reading them marks the program as keeping its own time (see ScreenFlip).
int GetNowCount();
// A random integer 0..max inclusive (0 for max <= 0), seeded from the clock at start-up.
int GetRand(int max);
// Blocks the calling thread until GetNowCount has moved on by the given milliseconds from the call.
// It first hands the drawing so far to the renderer, and marks the program as keeping its own time:
// see the contract at the top of kit/core/system/frame_pacing.cpp.
void Sleep(unsigned int milliseconds);
