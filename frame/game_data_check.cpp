#include "frame/game_data_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

// Where the data comes from, for an installed game and a source checkout alike: a whole folder
// gone, or some files of it.
constexpr const char* FoldersAdvice =
    "reinstall the game, or in a source checkout run scripts/play.sh, which builds it";
constexpr const char* FilesAdvice =
    "reinstall the game, or in a source checkout delete build/game/.sample-assets and run scripts/play.sh to "
    "build the data anew";

// The name as this platform writes paths; the game's tables use backslashes.
std::string ShownName(const char* name) {
  std::string shown = name;
  std::replace(shown.begin(), shown.end(), '\\', static_cast<char>(std::filesystem::path::preferred_separator));
  return shown;
}

bool FoldersPresent() {
  std::string missing;
  for (const char* folder : DataFolders) {
    if (CheckAssetFolder(folder)) continue;
    if (!missing.empty()) missing += ", ";
    missing += folder;
  }
  if (missing.empty()) return true;
  std::fprintf(stderr, "veltrane: game data missing (%s) in the working folder and beside the program: %s\n",
               missing.c_str(), FoldersAdvice);
  return false;
}

// Whether the file of this SameFileKey is a course model.
bool IsCourseModel(const std::string& key) {
  for (int course = 0; course < CourseCount; ++course)
    if (key == SameFileKey(CourseModelFile(course))) return true;
  return false;
}

// One of the files that are not where the loads look, with what CheckAssetFile said of it.
struct MissingFile {
  const char* name = nullptr;
  int found = 0;
};

// "Sound/hit.ogg not found ... (and 2 more files)", for the line about the missing files.
std::string Describe(const MissingFile& file, size_t more) {
  std::string text = ShownName(file.name);
  text += file.found < 0 ? " is there but is no regular file"
                         : " not found in the working folder or beside the program";
  if (more > 0) text += " (and " + std::to_string(more) + (more == 1 ? " more file)" : " more files)");
  return text;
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

bool GameDataPlayable() {
  if (!FoldersPresent()) return false;
  std::vector<std::string> missing;
  MissingFile first, firstCourse;
  for (const char* file : GameDataFiles()) {
    const int found = CheckAssetFile(file);
    if (found == 1) continue;
    const std::string key = SameFileKey(file);
    if (std::find(missing.begin(), missing.end(), key) != missing.end()) continue;
    missing.push_back(key);
    if (!first.name) first = {file, found};
    if (!firstCourse.name && IsCourseModel(key)) firstCourse = {file, found};
  }
  if (missing.empty()) return true;
  const size_t more = missing.size() - 1;
  if (firstCourse.name) {
    std::fprintf(stderr, "veltrane: game data incomplete: %s, and no race can be run without its course: %s\n",
                 Describe(firstCourse, more).c_str(), FilesAdvice);
    return false;
  }
  std::fprintf(stderr, "veltrane: game data incomplete: %s; the game plays on without %s (to have %s back, %s)\n",
               Describe(first, more).c_str(), more == 0 ? "it" : "them", more == 0 ? "it" : "them", FilesAdvice);
  return true;
}
