#include "kit/sdl/present_log.h"

#ifdef VELTRANE_PRESENT_LOG
#include <chrono>
#include <cstdio>
#include <cstdlib>
#endif

namespace kit::present_log {

#ifdef VELTRANE_PRESENT_LOG
void NoteSwap(int meshDraws) {
  // Off unless VELTRANE_PRESENT_LOG names a file: then each swap appends "<steady clock ns> <mesh draws>".
  static FILE* file = [] {
    const char* path = std::getenv("VELTRANE_PRESENT_LOG");
    FILE* f = path && *path ? std::fopen(path, "a") : nullptr;
    if (f) std::setvbuf(f, nullptr, _IOLBF, 64);
    return f;
  }();
  if (!file) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(file, "%lld %d\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()), meshDraws);
}
#else
void NoteSwap(int) {}
#endif

}  // namespace kit::present_log
