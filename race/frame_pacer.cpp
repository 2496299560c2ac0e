/*
 * Paces frames in cycles of 60, each frame's slot measured from the clock at the cycle's frame 0,
 * and averages the cycle's frame times at frame 59.
 */
#include "race/frame_pacer.h"

#include "kit/kit_system.h"

FramePacerRecord FramePacer;

void WaitFrame() {
  // 64-bit so that no clock value can overflow the wait.
  int64_t wait = 0;
  if (FramePacer.frameIndex != 0) {
    // Frame 30 of a cycle begun at clock 10000 waits until 10500.
    const double slot = FramePacer.frameIndex * 16.666666666666668 + FramePacer.cycleStart;
    wait = static_cast<int64_t>(slot) - GetNowCount();
  } else if (FramePacer.lastStamp != 0) {
    // Frame 0 waits until one second past the previous cycle's start; only the program's first
    // call, with lastStamp still 0, skips the wait.
    wait = static_cast<int64_t>(FramePacer.cycleStart) - GetNowCount() + 1000;
  }
  if (wait > 0) Sleep(static_cast<unsigned int>(wait));

  const int32_t now = GetNowCount();
  if (FramePacer.frameIndex == 0) FramePacer.cycleStart = now;
  FramePacer.frameTimes[FramePacer.frameIndex] = now - FramePacer.lastStamp;
  FramePacer.lastStamp = now;
  if (FramePacer.frameIndex == 59) {
    int64_t sum = 0;
    for (int32_t time : FramePacer.frameTimes) sum += time;
    FramePacer.averageFrameTime = sum / 60.0;
  }
  FramePacer.frameIndex = (FramePacer.frameIndex + 1) % 60;
}

double GetFrameRate() {
  return FramePacer.averageFrameTime > 0.0 ? 1000.0 / FramePacer.averageFrameTime : 0.0;
}
