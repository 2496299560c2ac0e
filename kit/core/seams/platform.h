// What each back end provides beneath the kit's API: the window, events, keyboard, clock and
// random source. The real back end (kit/sdl) uses SDL2; the headless one (kit/headless) is scripted.
#pragma once

#include <string>

namespace kit::platform {

struct WindowSettings {
  bool windowed = false;
  std::string title;
  int iconId = 0;
};

// Opens the window with an OpenGL 3.3 core context (real) or nothing (headless); false on failure.
bool Open(const WindowSettings& settings);
void Close();
// Handles pending events; false once the window has been closed.
bool Pump();
// Shows the finished frame.
void SwapWindow();
// 256 key states by the kit's key codes, non-zero while down.
void ReadKeys(unsigned char keys[256]);
int NowMs();
void SleepMs(int ms);
// 0..max inclusive.
int Rand(int max);

}  // namespace kit::platform
