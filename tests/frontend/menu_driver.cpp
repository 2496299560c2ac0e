/*
 * Runs menu frames in the same order as the program frame: clear, key counters, front end, flip.
 * The scripted keys are pressed in the headless kit before each frame, and the current screen is
 * read back from the front-end state flags. keysDown holds the keys pressed in the previous frame,
 * so the next frame can release them first. StartMenu resets keysDown and the key counters and
 * then sets the menu up, so it must run before any frame. PressAndSettle and ChordsToScreen build
 * on RunMenuFrame to walk the screens.
 */
#include "tests/frontend/menu_driver.h"

#include <algorithm>

#include "frontend/front_end_setup.h"
#include "frontend/front_end_state.h"
#include "frontend/menu_screens.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/key_counts.h"
#include "records/save_data.h"
#include "tests/support/race_harness.h"

namespace {

// Longer than the slowest move of any screen: the carousel's 12-frame slide plus 54 frames across
// the balance list.
constexpr int SettleFrames = 70;

// The chord held in the last frame, released at the start of the next one.
KeyChord keysDown;

}  // namespace

void StartMenu(void (*adjustSave)()) {
  StartTestKit();
  for (auto& count : KeyHoldCounts) count = 0;
  keysDown.clear();
  if (adjustSave) adjustSave();
  InitFrontEnd();
}

void RunMenuFrame(const KeyChord& down) {
  // Keys are released before the new chord goes down. A key that is in both chords ends up down
  // again, so its counter keeps rising instead of restarting.
  for (int key : keysDown) HeadlessSetKey(key, false);
  keysDown = down;
  for (int key : keysDown) HeadlessSetKey(key, true);
  ClearDrawScreen();
  // The counters are updated before the front end runs, so it reads this frame's key state.
  UpdateKeyCounts();
  RunFrontEndFrame();
  ScreenFlip();
}

void RunIdleFrames(int count) {
  for (int n = 0; n < count; ++n) RunMenuFrame();
}

void PressAndSettle(const std::vector<KeyChord>& chords) {
  for (const KeyChord& chord : chords) {
    RunMenuFrame(chord);
    // Once the start flag is up, no idle frames follow and the remaining chords are dropped.
    if (FrontEndState.startFlag == 1) return;
    RunIdleFrames(SettleFrames);
  }
}

std::string CurrentScreen() {
  const FrontEndStateRecord& s = FrontEndState;
  // The flags are checked from the last screen back to the title, so the furthest screen whose
  // flag is set wins. carScreen reads 1 on the type screen and 2 or more on the car screen.
  if (s.startFlag == 1) return "started";
  if (s.transmissionScreen == 1) return "transmission";
  if (s.colourScreen == 1) return "colour";
  if (s.carScreen >= 2) return "car";
  if (s.carScreen == 1) return "type";
  if (s.courseScreen >= 1) return "course";
  if (s.modeScreen == 1) return "mode";
  if (s.titleScreen == 1) return "title";
  return "none";
}

std::vector<KeyChord> ChordsToScreen(const std::string& screen) {
  const char* const order[] = {"title", "mode", "course", "type", "car", "colour", "transmission", "started"};
  std::vector<KeyChord> chords;
  for (const char* step : order) {
    // One X chord is added for each screen before the target. "type" is fourth in the order, so it
    // gets three X chords, and an unknown name gets all eight.
    if (screen == step) return chords;
    chords.push_back({KEY_INPUT_X});
  }
  return chords;
}

std::vector<KeyChord> Repeat(const KeyChord& chord, int times) { return std::vector<KeyChord>(times, chord); }

// first is taken by value, so it can be appended to and returned without changing the caller's
// vector.
std::vector<KeyChord> Join(std::vector<KeyChord> first, const std::vector<KeyChord>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

int CountTextCalls(const std::string& op, const std::string& text) {
  const auto& calls = HeadlessCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const kit::KitCall& c) {
    return c.op == op && c.text == text;
  }));
}
