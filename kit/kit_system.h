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
// Shows the back buffer. Unless the program slept during the frame (it paces itself), the next
// ProcessMessage returns no sooner than about 1/60 s after the previous flip.
int ScreenFlip();
// Monotonic milliseconds.
int GetNowCount();
// A random integer 0..max inclusive (0 for max <= 0), seeded from the clock at start-up.
int GetRand(int max);
// Blocks the calling thread until GetNowCount has moved on by the given milliseconds from the call.
void Sleep(unsigned int milliseconds);
