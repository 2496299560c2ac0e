#include "frame/game_data_check.h"
#include "frame/program.h"

// Without its data the game could only show empty menus and a race in a void: stop before the
// window opens instead.
int main() { return GameDataPresent() ? WinMain() : 1; }
