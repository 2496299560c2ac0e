/*
 * Sets glibc malloc thresholds at start and trims free heap pages on request.
 */
#include "kit/core/memory.h"

#include <malloc.h>

namespace kit {

void KeepLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace kit
