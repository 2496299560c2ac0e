#include "kit/core/memory.h"

#include <malloc.h>

namespace kit {
namespace {

bool trimDue = false;

}  // namespace

void KeepLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  // Free pages go back only in spare time (ReturnFreedMemoryIfDue), never in the middle of
  // loading or of a frame.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

void ReturnFreedMemoryLater() { trimDue = true; }

void ReturnFreedMemoryIfDue() {
  if (!trimDue) return;
  trimDue = false;
  malloc_trim(0);
}

}  // namespace kit
