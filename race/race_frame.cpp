#include "race/race_frame.h"

#include "frame/key_counts.h"
#include "kit/kit.h"

void RunRaceFrame() {
  ClearDrawScreen();
  UpdateKeyCounts();
  ScreenFlip();
}

int GetRaceEndPhase() { return 0; }
