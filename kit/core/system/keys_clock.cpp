// The keyboard, the clock and random numbers, as the back end's platform gives them.
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/platform.h"
#include "kit/core/system/frame_pacing.h"
#include "kit/kit_input.h"
#include "kit/kit_system.h"

// Reading the clock tells the frame pacing that the program keeps its own time, so the frames that
// follow are not held.
int GetNowCount() {
  kit::NoteProgramKeepsTime();
  return kit::platform::NowMs();
}

int GetRand(int max) { return max <= 0 ? 0 : kit::platform::Rand(max); }

int GetHitKeyStateAll(char* keyStateBuf) {
  unsigned char keys[256] = {};
  // Before the kit starts, the buffer is still filled, with every key reading as up.
  if (kit::KitStarted()) kit::platform::ReadKeys(keys);
  for (int i = 0; i < 256; ++i) keyStateBuf[i] = keys[i] ? 1 : 0;
  return 0;
}

int CheckHitKey(int keyCode) {
  // An out-of-range code or an unstarted kit reads as not pressed, without asking the platform.
  if (!kit::KitStarted() || keyCode < 0 || keyCode > 255) return 0;
  unsigned char keys[256] = {};
  kit::platform::ReadKeys(keys);
  return keys[keyCode] ? 1 : 0;
}
