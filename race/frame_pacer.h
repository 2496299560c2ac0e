// Holds the race to 60 frames a second and keeps the frame-time average the display shows.
#pragma once

#include <cstdint>

struct FramePacerRecord {
  int32_t frameIndex;       // 0..59, the frame's place in the current one-second cycle
  int32_t cycleStart;       // the clock at frame 0 of the current cycle
  int32_t frameTimes[60];   // milliseconds, by frameIndex
  double averageFrameTime;  // milliseconds; 0 until the program's first cycle completes
  int32_t lastStamp;        // the clock at the end of the previous wait
};

// Zero at program start and never reset: it runs on across races and menus.
extern FramePacerRecord FramePacer;

// Sleeps until this frame's slot in the current cycle; each cycle re-anchors at its frame 0.
void WaitFrame();
// Frames per second of the last full cycle; 0.0 until there is one.
double GetFrameRate();
