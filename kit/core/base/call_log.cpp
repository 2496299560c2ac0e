#include "kit/core/base/call_log.h"

namespace kit {
namespace {
bool enabled = false;
std::vector<KitCall>& Log() {
  static std::vector<KitCall> log;
  return log;
}
}  // namespace

bool CallLogEnabled() { return enabled; }
void EnableCallLog(bool on) { enabled = on; }
void LogCall(const char* op, int handle, std::initializer_list<int> ints, std::initializer_list<float> floats,
             unsigned colour, const char* text) {
  if (!enabled) return;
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
  Log().push_back(call);
}
const std::vector<KitCall>& LoggedCalls() { return Log(); }
void ClearCallLog() { Log().clear(); }

}  // namespace kit
