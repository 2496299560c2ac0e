#include "frame/game_data_check.h"

#include <cstdio>
#include <string>

#include "kit/kit.h"

bool GameDataPresent() {
  static const char* const folders[] = {"Model", "Graph", "Sound"};
  std::string missing;
  for (const char* folder : folders) {
    if (CheckAssetFolder(folder)) continue;
    if (!missing.empty()) missing += ", ";
    missing += folder;
  }
  if (missing.empty()) return true;
  std::fprintf(stderr,
               "veltrane: game data missing (%s) in the working folder and beside the program; "
               "building the project generates it: run scripts/play.sh, or start build/game/brenlow "
               "after cmake --build build\n",
               missing.c_str());
  return false;
}
