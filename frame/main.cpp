#include <csignal>

#include "frame/program.h"

int main() {
  // Past a file-size limit the save's write fails like on a full disk instead of ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  return WinMain();
}
