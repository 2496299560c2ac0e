/*
 * Backs the kit's platform seam with state that tests script: one process-wide HeadlessState holds
 * the window, keys, clock, random script and frame hook. The Headless* functions write that state
 * and the kit::platform functions read it. Open turns the call log on and logs the window.
 * SwapWindow counts flips and runs the hook, and Pump reports the window gone once the flip count
 * reaches the set limit. The clock moves only through HeadlessSetNow, HeadlessAdvanceClock or
 * SleepMs.
 */
#include <cstring>
#include <random>

#include "kit/core/base/call_log.h"
#include "kit/core/model/models.h"
#include "kit/core/seams/platform.h"
#include "kit/headless.h"

namespace {

// The headless back end's state: the window, keys, clock and random numbers as the tests script
// them. Made at first use and kept for the process; HeadlessReset puts it back as it was made.
struct HeadlessState {
  bool failInit = false;
  bool open = false;
  // -1 means the window never closes on its own.
  int closeAfterFlips = -1;
  int flips = 0;
  unsigned char keys[256] = {};
  int now = 1000;
  std::vector<int> randScript;
  size_t randPos = 0;
  std::mt19937 rng{1};
  std::function<void(int)> frameHook;
};

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

}  // namespace

void HeadlessReset() {
  // A fresh state also reseeds rng with 1 and drops the hook, so the unscripted random sequence
  // starts over.
  State() = HeadlessState{};
  kit::ClearCallLog();
}

void HeadlessFailInit(bool fail) { State().failInit = fail; }

void HeadlessSetKey(int keyCode, bool down) {
  // Key codes outside 0..255 are ignored.
  if (keyCode >= 0 && keyCode < 256) State().keys[keyCode] = down ? 1 : 0;
}

void HeadlessSetFrameHook(std::function<void(int)> hook) { State().frameHook = std::move(hook); }
int HeadlessFlipCount() { return State().flips; }
void HeadlessCloseWindowAfterFlips(int flips) { State().closeAfterFlips = flips; }
void HeadlessSetNow(int ms) { State().now = ms; }
void HeadlessAdvanceClock(int ms) { State().now += ms; }
int HeadlessNow() { return State().now; }

void HeadlessSetRandScript(std::vector<int> values) {
  State().randScript = std::move(values);
  State().randPos = 0;
}

int HeadlessLiveModelCount() { return kit::LiveModelCount(); }
const std::vector<kit::KitCall>& HeadlessCalls() { return kit::LoggedCalls(); }
void HeadlessClearCalls() { kit::ClearCallLog(); }

namespace kit::platform {

bool Open(const WindowSettings& settings) {
  HeadlessState& s = State();
  if (s.failInit) return false;
  s.open = true;
  EnableCallLog(true);
  LogCall("OpenWindow", 0, {settings.windowed, settings.iconId}, {}, 0, settings.title.c_str());
  return true;
}

void Close() {
  LogCall("CloseWindow");
  State().open = false;
}

bool Pump() {
  const HeadlessState& s = State();
  // With a limit of 2, Pump gives true at 0 and 1 flips and false from the second flip on; a limit
  // of 0 closes at once.
  return !(s.closeAfterFlips >= 0 && s.flips >= s.closeAfterFlips);
}

void SwapWindow() {
  HeadlessState& s = State();
  ++s.flips;
  if (s.frameHook) s.frameHook(s.flips);
}

void ReadKeys(unsigned char keys[256]) { std::memcpy(keys, State().keys, 256); }

int NowMs() { return State().now; }

void SleepMs(int ms) {
  LogCall("Sleep", 0, {ms});
  // A sleep of zero or less is still logged but leaves the clock where it is.
  if (ms > 0) State().now += ms;
}

int Rand(int max) {
  HeadlessState& s = State();
  if (s.randPos < s.randScript.size()) {
    const int v = s.randScript[s.randPos++];
    // The double modulo keeps negative script values in range: v = -3 with max 4 gives ((-3 % 5) +
    // 5) % 5 = 2.
    return ((v % (max + 1)) + (max + 1)) % (max + 1);
  }
  return std::uniform_int_distribution<int>(0, max)(s.rng);
}

}  // namespace kit::platform
