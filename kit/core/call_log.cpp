/*
 * Holds the headless record of kit calls: LogCall appends only after EnableCallLog switches it on,
 * and ClearCallLog empties it between tests.
 */
#include "kit/core/call_log.h"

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
void LogCall(const KitCall& call) {
  if (enabled) Log().push_back(call);
}
const std::vector<KitCall>& LoggedCalls() { return Log(); }
void ClearCallLog() { Log().clear(); }

}  // namespace kit
