#include <csignal>

#include "frame/game_data_check.h"
#include "frame/program.h"

int main() {
  // Without its data folders or a course the game could only show empty menus or a race in a
  // void: stop before the window opens instead. Any other file missing is only left out.
  if (!GameDataPlayable()) return 1;
  // Past a file-size limit the save's write fails like on a full disk instead of ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  // A kit that cannot start (no display, no OpenGL 3.3) has said why; the program ends with the
  // status of any start that stops, like the missing data above.
  return WinMain() < 0 ? 1 : 0;
}
