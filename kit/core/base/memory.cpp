#include "kit/core/base/memory.h"

#include <malloc.h>

namespace kit {
namespace {

// Whether freed pages wait to be handed back. Lives for the process: set when a scene frees its
// pictures, cleared when the pages go back.
bool trimDue = false;

}  // namespace

void KeepLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
}

void ReturnFreedMemoryLater() { trimDue = true; }

void ReturnFreedMemoryIfDue() {
  if (!trimDue) return;
  trimDue = false;
  malloc_trim(0);
}

}  // namespace kit
