#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/core/base/call_log.h"
#include "kit/core/base/memory.h"
#include "kit/core/draw/draw_state.h"
#include "kit/core/image/images.h"
#include "kit/core/model/models.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/platform.h"
#include "kit/core/seams/render.h"
#include "kit/core/sound/sound.h"
#include "kit/core/text/text.h"
#include "kit/kit_input.h"
#include "kit/kit_system.h"

namespace {

kit::platform::WindowSettings settings;
bool started = false;
bool windowGone = false;
double nextFlipMs = 0.0;
// The earliest the frame after the last flip may start; 0 when it need not wait.
double holdUntilMs = 0.0;
// The program slept during the frame being drawn: it paces its frames itself.
bool framePaced = false;
// A program that slept in one of its last frames paces itself and is not held. A pacer that makes
// up lateness within its one-second cycle runs its late frames without sleeping until they are
// back on their slots, or after a frame longer than the cycle to the cycle's end: up to the 60
// frames of a whole cycle after the last frame it slept in. Holding any of them would start the
// next frame after the program's own slot, so that it never caught up.
constexpr int kPacedGraceFlips = 60 + 1;
// Flips since the last frame the program paced itself, counted up to kPacedGraceFlips.
int flipsSincePaced = kPacedGraceFlips;

constexpr double kFrameMs = 1000.0 / 60.0;
// Spare time in a held frame smaller than this is only slept: preparing one drawing path, or
// handing freed memory back, takes up to about this long.
constexpr double kSpareWorkMs = 10.0;

bool HasSpareTime() { return kit::platform::NowMs() < holdUntilMs - kSpareWorkMs; }

// Holds the menus to 60 frames a second whatever the display does. The wait comes before the next
// frame rather than after the flip, so that work which follows a last frame (a race being set up)
// starts at once. Its spare time hands freed memory back and prepares drawing paths that have not
// been used yet.
void HoldFrame() {
  if (holdUntilMs <= 0.0) return;
  if (HasSpareTime()) kit::ReturnFreedMemoryIfDue();
  while (HasSpareTime() && kit::render::WarmUp()) {
  }
  const double now = kit::platform::NowMs();
  if (now < holdUntilMs) kit::platform::SleepMs(static_cast<int>(std::ceil(holdUntilMs - now)));
  holdUntilMs = 0.0;
}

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
  if (!kit::render::Init()) {
    kit::platform::Close();
    return -1;
  }
  started = true;
  windowGone = false;
  nextFlipMs = 0.0;
  holdUntilMs = 0.0;
  framePaced = false;
  flipsSincePaced = kPacedGraceFlips;
  kit::ResetDrawState();
  kit::StartSound();
  return 0;
}

int DxLib_End() {
  if (!started) return 0;
  kit::StopSound();
  kit::StopModels();
  kit::FreeAllFonts();
  kit::StopImages();
  kit::render::Shutdown();
  kit::platform::Close();
  started = false;
  settings = kit::platform::WindowSettings{};
  return 0;
}

int ProcessMessage() {
  if (!started || windowGone) return -1;
  HoldFrame();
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
  const double now = kit::platform::NowMs();
  flipsSincePaced = framePaced ? 0 : std::min(flipsSincePaced + 1, kPacedGraceFlips);
  framePaced = false;
  if (flipsSincePaced < kPacedGraceFlips) {
    nextFlipMs = now + kFrameMs;
    return 0;
  }
  // Frames that arrive on their slot or late are not held; a long stall re-anchors the schedule.
  if (now < nextFlipMs - 2.0) holdUntilMs = nextFlipMs;
  nextFlipMs += kFrameMs;
  const double start = std::max(now, holdUntilMs);
  if (nextFlipMs < start - kFrameMs || nextFlipMs > start + 2 * kFrameMs) nextFlipMs = start + kFrameMs;
  return 0;
}

int GetNowCount() { return kit::platform::NowMs(); }

int GetRand(int max) { return max <= 0 ? 0 : kit::platform::Rand(max); }

void Sleep(unsigned int milliseconds) {
  const int wait = static_cast<int>(std::min(milliseconds, 1u << 30));
  // The end of the wait is fixed before the work below: a pacer that counts the clock's ticks must
  // wake on the tick it aimed for, even when handing the drawing over crosses a tick or two.
  const int64_t until = static_cast<int64_t>(kit::platform::NowMs()) + wait;
  if (started) {
    framePaced = true;
    // What is drawn so far is drawn while the program waits, rather than all at the flip.
    kit::render::Submit();
    // A long enough wait is spare time too: a race hands back what the menus freed in its first
    // paced frames rather than during its set-up.
    if (wait >= kSpareWorkMs) kit::ReturnFreedMemoryIfDue();
  }
  kit::platform::SleepMs(static_cast<int>(until - kit::platform::NowMs()));
}

int GetHitKeyStateAll(char* keyStateBuf) {
  unsigned char keys[256] = {};
  if (started) kit::platform::ReadKeys(keys);
  for (int i = 0; i < 256; ++i) keyStateBuf[i] = keys[i] ? 1 : 0;
  return 0;
}

int CheckHitKey(int keyCode) {
  if (!started || keyCode < 0 || keyCode > 255) return 0;
  unsigned char keys[256] = {};
  kit::platform::ReadKeys(keys);
  return keys[keyCode] ? 1 : 0;
}
