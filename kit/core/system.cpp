/*
 * Keeps the window settings made before start-up, opens the platform window and renderer in
 * DxLib_Init and tears both down in DxLib_End, then presents frames at a 60-a-second pace and
 * reads the keyboard. The settings calls only take effect if made before DxLib_Init, since Open
 * reads them there.
 */
#include <cmath>

#include "kit/core/call_log.h"
#include "kit/core/lifecycle.h"
#include "kit/core/memory.h"
#include "kit/core/platform.h"
#include "kit/core/render.h"
#include "kit/kit_input.h"
#include "kit/kit_system.h"

namespace {

// Read by platform::Open at start-up and reset to defaults by DxLib_End, so each start-up needs
// its settings set again.
kit::platform::WindowSettings settings;
bool started = false;
// Once Pump reports the window gone, ProcessMessage returns -1 without pumping again, until the
// next DxLib_Init.
bool windowGone = false;
double nextFlipMs = 0.0;

constexpr double kFrameMs = 1000.0 / 60.0;

}  // namespace

bool kit::KitStarted() { return started; }

int ChangeWindowMode(int windowed) {
  settings.windowed = windowed != FALSE;
  return 0;
}

int SetMainWindowText(const char* title) {
  settings.title = title ? title : "";
  return 0;
}

int SetWindowIconID(int iconId) {
  settings.iconId = iconId;
  return 0;
}

int SetOutApplicationLogValidFlag(int) { return 0; }

int DxLib_Init() {
  if (started) return 0;
  kit::KeepLargeBlocksApart();
  if (!kit::platform::Open(settings)) return -1;
  // The window is closed again on failure, so a later DxLib_Init starts from nothing.
  if (!kit::render::Init()) {
    kit::platform::Close();
    return -1;
  }
  started = true;
  windowGone = false;
  nextFlipMs = 0.0;
  kit::StartGraphics();
  kit::StartSound();
  return 0;
}

int DxLib_End() {
  if (!started) return 0;
  kit::StopSound();
  kit::StopModels();
  kit::StopGraphics();
  kit::render::Shutdown();
  kit::platform::Close();
  started = false;
  settings = kit::platform::WindowSettings{};
  return 0;
}

int ProcessMessage() {
  if (!started || windowGone) return -1;
  if (!kit::platform::Pump()) windowGone = true;
  return windowGone ? -1 : 0;
}

int SetDrawScreen(int screen) { return screen == DX_SCREEN_BACK ? 0 : -1; }

int ClearDrawScreen() {
  if (!started) return -1;
  kit::LogCall("ClearDrawScreen");
  kit::render::Clear();
  return 0;
}

int ScreenFlip() {
  if (!started) return -1;
  kit::LogCall("ScreenFlip");
  kit::render::Present();
  kit::platform::SwapWindow();
  // Hold the menus to 60 frames a second whatever the display does. Frames that arrive on their
  // slot or late (the race paces itself) are not delayed; a long stall re-anchors the schedule.
  const double now = kit::platform::NowMs();
  // A frame within 2 ms of its slot is not slept.
  if (now < nextFlipMs - 2.0) {
    kit::platform::SleepMs(static_cast<int>(std::ceil(nextFlipMs - now)));
  }
  nextFlipMs += kFrameMs;
  const double after = kit::platform::NowMs();
  // Example: after = 1000 and nextFlipMs = 950 is below 983.3, so the schedule re-anchors to
  // 1016.7.
  if (nextFlipMs < after - kFrameMs || nextFlipMs > after + 2 * kFrameMs) nextFlipMs = after + kFrameMs;
  return 0;
}

int GetNowCount() { return kit::platform::NowMs(); }

int GetRand(int max) { return max <= 0 ? 0 : kit::platform::Rand(max); }

void Sleep(unsigned int milliseconds) { kit::platform::SleepMs(static_cast<int>(milliseconds)); }

int GetHitKeyStateAll(char* keyStateBuf) {
  unsigned char keys[256] = {};
  if (started) kit::platform::ReadKeys(keys);
  // keyStateBuf must hold 256 bytes; before start-up every key reads 0.
  for (int i = 0; i < 256; ++i) keyStateBuf[i] = keys[i] ? 1 : 0;
  return 0;
}

int CheckHitKey(int keyCode) {
  if (!started || keyCode < 0 || keyCode > 255) return 0;
  unsigned char keys[256] = {};
  kit::platform::ReadKeys(keys);
  return keys[keyCode] ? 1 : 0;
}
