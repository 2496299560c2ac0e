// Frame pacing: how fast the program's frames go, and what the kit does with the time between them.
//
// - The rule: a program that read the clock or slept within the last 61 flips keeps its own time
//   and is not held; the frames of any other are held to 60 a second.
// - Held frames run at the pace of ScreenFlip. After each flip the kit schedules the next frame
//   1/60 s after the previous slot, and the next ProcessMessage holds the program until then
//   (HoldFrame). The wait comes before the next frame rather than after the flip, so that work
//   which follows a last frame (a race being set up) starts at once. A frame that arrives on its
//   slot or late is not held; a stall of more than two frames re-anchors the schedule.
// - A program that keeps its own time is spared. Reading the clock (GetNowCount) or calling Sleep
//   during a frame marks it so, and it stays so until 61 flips have passed without either. A pacer
//   reads the clock in every frame, also when it finds its frame on time or late and has no need
//   to sleep: with sleeping alone as the mark, a pacer running behind held frames would never
//   sleep and never be spared. The race's pacer makes lateness up within its one-second cycle of
//   60 frames, so its late frames run without sleeping until they are back on their slots (after
//   a frame longer than the cycle, until the cycle ends); holding any of them would start the next
//   frame after the program's own slot, and the program would never catch up.
// - Spare time is not wasted. A held frame with at least 10 ms to spare first hands back the
//   memory a finished scene freed, then prepares drawing paths not used yet (one shader variant or
//   buffer at a time), so that their first real use stalls no frame.
// - Sleep does more than sleep: it hands the drawing so far to the renderer, so the 3D scene is
//   drawn while the program waits, and a wait of 10 ms or more hands back freed memory too. The
//   wake-up time is fixed at the call, so the work never makes a paced frame late.
// - The renderer keeps its own side of a frame (kit/sdl/gl_render.cpp): a frame that repeats the
//   last one, draw for draw, is not drawn again, which is what makes a still menu screen cheap.
#include "kit/core/system/frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/core/base/call_log.h"
#include "kit/core/base/memory.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/platform.h"
#include "kit/core/seams/render.h"
#include "kit/kit_system.h"

namespace kit {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// Flips without a clock reading or a Sleep after which a program no longer counts as keeping its
// own time: one cycle of the race's pacer, and the flip that ends it.
constexpr int kPacedGraceFlips = 60 + 1;
// Spare time in a held frame smaller than this is only slept: preparing one drawing path, or
// handing freed memory back, takes up to about this long.
constexpr double kSpareWorkMs = 10.0;

// The schedule. Made with the process; reset by every DxLib_Init (ResetFramePacing).
struct FramePacing {
  // The slot on the 60-a-second schedule in which the frame after the next flip is due to start.
  double nextFrameSlotMs = 0.0;
  // The earliest the frame after the last flip may start; 0 when it need not wait.
  double holdUntilMs = 0.0;
  // The program read the clock or slept during the frame being drawn: it keeps its own time.
  bool framePaced = false;
  // Flips since the last frame the program kept its own time, counted up to kPacedGraceFlips.
  int flipsSincePaced = kPacedGraceFlips;
};

FramePacing pacing;

bool HasSpareTime() { return platform::NowMs() < pacing.holdUntilMs - kSpareWorkMs; }

// After a flip: when the next frame may start.
void ScheduleNextFrame() {
  const double now = platform::NowMs();
  pacing.flipsSincePaced = pacing.framePaced ? 0 : std::min(pacing.flipsSincePaced + 1, kPacedGraceFlips);
  pacing.framePaced = false;
  if (pacing.flipsSincePaced < kPacedGraceFlips) {
    pacing.nextFrameSlotMs = now + kFrameMs;
    return;
  }
  if (now < pacing.nextFrameSlotMs - 2.0) pacing.holdUntilMs = pacing.nextFrameSlotMs;
  pacing.nextFrameSlotMs += kFrameMs;
  const double start = std::max(now, pacing.holdUntilMs);
  if (pacing.nextFrameSlotMs < start - kFrameMs || pacing.nextFrameSlotMs > start + 2 * kFrameMs) {
    pacing.nextFrameSlotMs = start + kFrameMs;
  }
}

}  // namespace

void ResetFramePacing() { pacing = FramePacing{}; }

void NoteProgramKeepsTime() {
  if (KitStarted()) pacing.framePaced = true;
}

void HoldFrame() {
  if (pacing.holdUntilMs <= 0.0) return;
  if (HasSpareTime()) ReturnFreedMemoryIfDue();
  while (HasSpareTime() && render::WarmUp()) {
  }
  const double now = platform::NowMs();
  if (now < pacing.holdUntilMs) platform::SleepMs(static_cast<int>(std::ceil(pacing.holdUntilMs - now)));
  pacing.holdUntilMs = 0.0;
}

}  // namespace kit

int ScreenFlip() {
  if (!kit::KitStarted()) return -1;
  kit::LogCall("ScreenFlip");
  kit::render::Present();
  kit::platform::SwapWindow();
  kit::ScheduleNextFrame();
  return 0;
}

void Sleep(unsigned int milliseconds) {
  const int wait = static_cast<int>(std::min(milliseconds, 1u << 30));
  // The end of the wait is fixed before the work below: a pacer that counts the clock's ticks must
  // wake on the tick it aimed for, even when handing the drawing over crosses a tick or two.
  const int64_t until = static_cast<int64_t>(kit::platform::NowMs()) + wait;
  kit::NoteProgramKeepsTime();
  if (kit::KitStarted()) {
    kit::render::Submit();
    if (wait >= kit::kSpareWorkMs) kit::ReturnFreedMemoryIfDue();
  }
  kit::platform::SleepMs(static_cast<int>(until - kit::platform::NowMs()));
}
