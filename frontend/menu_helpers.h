// What every menu screen shares. Keys act on a press (a count of exactly 1); confirm is X or
// Return, back is Z.
#pragma once

bool MenuConfirmPressed();
bool MenuBackPressed();
// The colour of the menu's texts.
unsigned int MenuWhite();
// The mode's name at the top left and the screen's title beside it.
void DrawScreenHeader(const char* title, int titleX);
// Moves value by step toward target, stopping on it.
void MenuStepToward(int& value, int target, int step);
int MenuClamp(int value, int low, int high);
