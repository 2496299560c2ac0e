#include "frame/game_data_check.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "frontend/front_end_setup.h"
#include "kit/kit.h"
#include "race/course_setup.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_sound.h"
#include "records/car_catalogue.h"
#include "records/course_index.h"

namespace {

const char* const DataFolders[] = {"Model", "Graph", "Sound"};

void AddCarFiles(const CarCatalogueEntry& car, std::vector<const char*>& files) {
  files.push_back(car.modelFile);
  files.push_back(car.lightOnFile);
  files.push_back(car.lightOffFile);
  for (int colour = 0; colour < CarColourCount; ++colour) {
    files.push_back(car.paints[colour]);
    if (car.secondPaints[colour]) files.push_back(car.secondPaints[colour]);
  }
}

// The loads treat two names as one file when they differ only in letter case or separator.
std::string SameFileKey(const char* name) {
  std::string key = name;
  for (char& c : key) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool FoldersPresent() {
  std::string missing;
  for (const char* folder : DataFolders) {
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

}  // namespace

std::vector<const char*> GameDataFiles() {
  std::vector<const char*> files;
  for (int course = 0; course < CourseCount; ++course) {
    files.push_back(CourseModelFile(course));
    files.push_back(SkyModelFile(course));
    files.push_back(CourseMapFiles[course]);
  }
  for (const TyrePairFiles& tyres : TyrePairModels) {
    files.push_back(tyres.left);
    files.push_back(tyres.right);
  }
  // The computer car takes a few paints of its own.
  for (int carId = 0; carId < CarCount; ++carId) {
    AddCarFiles(CarCatalogue[carId], files);
    AddCarFiles(GetRivalCarEntry(carId), files);
  }
  files.push_back(SmokeImageFile);
  for (const HudImageFile& image : HudImages) files.push_back(image.file);
  for (const RaceSoundFile& sound : RaceEffects) files.push_back(sound.file);
  for (const char* music : MusicFiles) files.push_back(music);
  for (const MenuImageFile& image : MenuImages) files.push_back(image.file);
  files.push_back(TitleMusicFile);
  return files;
}

bool GameDataPresent() {
  if (!FoldersPresent()) return false;
  // Without any one of them some screen or race would lack its picture, sound or road, and a race
  // on a course that does not load could only end when its time runs out.
  std::vector<std::string> missing;
  const char* firstMissing = nullptr;
  for (const char* file : GameDataFiles()) {
    if (CheckAssetFile(file)) continue;
    const std::string key = SameFileKey(file);
    if (std::find(missing.begin(), missing.end(), key) != missing.end()) continue;
    if (missing.empty()) firstMissing = file;
    missing.push_back(key);
  }
  if (missing.empty()) return true;
  const size_t more = missing.size() - 1;
  const std::string others =
      more == 0 ? "" : " (and " + std::to_string(more) + (more == 1 ? " more file)" : " more files)");
  std::fprintf(stderr,
               "veltrane: game data incomplete: %s%s not found in the working folder or beside the program; "
               "the build makes the sample data anew once build/game/.sample-assets is deleted: run "
               "scripts/play.sh\n",
               firstMissing, others.c_str());
  return false;
}
