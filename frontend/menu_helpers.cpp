/*
 * Small pieces every menu screen shares: the confirm and back keys, the text colour, the header
 * with the mode and the screen's title, and two integer helpers for animations and bounds.
 */
#include "frontend/menu_helpers.h"

#include "frontend/front_end_state.h"
#include "kit/kit.h"
#include "records/key_counts.h"
#include "records/race_settings.h"

namespace {

const char* const ModeNames[] = {"VS BATTLE", "TIME ATTACK", "EXIT"};

}  // namespace

bool MenuConfirmPressed() { return KeyPressed(KEY_INPUT_X) || KeyPressed(KEY_INPUT_RETURN); }

bool MenuBackPressed() { return KeyPressed(KEY_INPUT_Z); }

unsigned int MenuWhite() { return GetColor(255, 255, 255); }

void DrawScreenHeader(const char* title, int titleX) {
  // Clamped so that an out-of-range mode still names one of the three modes.
  const int mode = MenuClamp(RaceSettings.mode, GAME_MODE_VS_BATTLE, GAME_MODE_EXIT);
  DrawFormatStringToHandle(0, 0, MenuWhite(), FrontEndState.headerFont, "%s", ModeNames[mode]);
  DrawFormatStringToHandle(titleX, 0, MenuWhite(), FrontEndState.headerFont, "%s", title);
}

// Example: value 600, target 0, step 40 gives 560. From 20 it lands on 0 rather than -20, and the
// second branch then finds nothing to do.
void MenuStepToward(int& value, int target, int step) {
  if (value < target) value = value + step < target ? value + step : target;
  if (value > target) value = value - step > target ? value - step : target;
}

// low must not exceed high. For value 5 in 0..2 the result is 2.
int MenuClamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
