#include "records/key_counts.h"

#include "kit/kit_input.h"

uint32_t KeyHoldCounts[256];

int UpdateKeyCounts() {
  char state[256];
  GetHitKeyStateAll(state);
  for (int key = 0; key < 256; ++key) {
    // Unsigned, so a count held for 2^32 frames wraps to 0 as the counters always have.
    KeyHoldCounts[key] = state[key] ? KeyHoldCounts[key] + 1 : 0;
  }
  return 0;
}
