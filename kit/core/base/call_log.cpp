#include "kit/core/base/call_log.h"

namespace kit {
namespace {

// The call record. Made at first use and kept for the process; the headless back end switches it on
// and empties it between tests; the real back end never switches it on.
struct CallLog {
  bool enabled = false;
  std::vector<KitCall> calls;
};

CallLog& TheLog() {
  static CallLog log;
  return log;
}

}  // namespace

void EnableCallLog(bool on) { TheLog().enabled = on; }
void LogCall(const char* op, int handle, std::initializer_list<int> ints, std::initializer_list<float> floats,
             unsigned colour, const char* text) {
  if (!TheLog().enabled) return;
  KitCall call{op};
  call.handle = handle;
  int n = 0;
  for (int v : ints)
    if (n < 8) call.i[n++] = v;
  n = 0;
  for (float v : floats)
    if (n < 8) call.f[n++] = v;
  call.colour = colour;
  if (text) call.text = text;
  TheLog().calls.push_back(call);
}
const std::vector<KitCall>& LoggedCalls() { return TheLog().calls; }
void ClearCallLog() { TheLog().calls.clear(); }

}  // namespace kit
