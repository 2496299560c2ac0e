// The start-up check of the game's data, run from folders made for each case: none at all, the
// sample data whole, or the sample data with files taken out or renamed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/game_data_check.h"
#include "frame/race_handover.h"
#include "frontend/front_end_setup.h"
#include "frontend/paint_swatches.h"
#include "frontend/preview_carousel.h"
#include "kit/headless.h"
#include "tests/support/race_harness.h"

namespace fs = std::filesystem;

namespace {

// The test starts in the folder that holds the sample assets; the test program's own folder holds
// no game data.
const fs::path& SampleData() {
  static const fs::path folder = fs::current_path();
  return folder;
}

// The name as the game writes it: backslash separators.
std::string GameName(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The loads take two names for one file when they differ only in letter case or separator.
std::string SameFileKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Runs each case in a fresh empty folder of its own.
class GameDataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SampleData();
    std::string pattern = (fs::temp_directory_path() / "veltrane-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(SampleData());
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static void MakeFolder(const char* name) { ASSERT_EQ(mkdir(name, 0755), 0); }

  // Links every file of the sample data into this folder, except those named (as "Model/x.mqo");
  // with `upper`, every folder and file name in capitals.
  static void LinkSampleData(const std::set<std::string>& leaveOut = {}, bool upper = false) {
    for (const char* folder : {"Model", "Graph", "Sound"}) {
      const fs::path here = upper ? Upper(folder) : folder;
      fs::create_directory(here);
      for (const auto& entry : fs::directory_iterator(SampleData() / folder)) {
        const std::string file = entry.path().filename().string();
        if (leaveOut.count(std::string(folder) + "/" + file)) continue;
        fs::create_symlink(entry.path(), here / (upper ? Upper(file) : file));
      }
    }
  }

  // The check's result, with what it printed.
  static bool Check(std::string& err) {
    testing::internal::CaptureStderr();
    const bool present = GameDataPresent();
    err = testing::internal::GetCapturedStderr();
    return present;
  }

  fs::path folder_;
};

TEST_F(GameDataCheckTest, NoDataFoldersGiveOneLineNamingAllThreeAndTheBuild) {
  std::string err;
  EXPECT_FALSE(Check(err));
  EXPECT_EQ(CountLines(err), 1) << err;
  for (const char* word : {"Model", "Graph", "Sound", "build"}) EXPECT_NE(err.find(word), std::string::npos) << word;
}

TEST_F(GameDataCheckTest, OneMissingFolderIsTheOneNamed) {
  MakeFolder("Model");
  MakeFolder("Graph");
  std::string err;
  EXPECT_FALSE(Check(err));
  EXPECT_EQ(CountLines(err), 1) << err;
  EXPECT_NE(err.find("Sound"), std::string::npos);
  EXPECT_EQ(err.find("Model"), std::string::npos);
  EXPECT_EQ(err.find("Graph"), std::string::npos);
}

TEST_F(GameDataCheckTest, AFileIsNoDataFolder) {
  MakeFolder("Model");
  MakeFolder("Graph");
  ASSERT_EQ(std::system("touch Sound"), 0);
  std::string err;
  EXPECT_FALSE(Check(err));
  EXPECT_NE(err.find("Sound"), std::string::npos);
}

TEST_F(GameDataCheckTest, TheWholeSampleDataIsFoundSilently) {
  LinkSampleData();
  std::string err;
  EXPECT_TRUE(Check(err));
  EXPECT_EQ(err, "");
}

TEST_F(GameDataCheckTest, NamesAreMatchedWithoutRegardToLetterCase) {
  LinkSampleData({}, true);
  std::string err;
  EXPECT_TRUE(Check(err));
  EXPECT_EQ(err, "");
}

// Any one file gone: the course the race is driven on, the models of the cars, the pictures and
// sounds of the menus and the race.
TEST_F(GameDataCheckTest, AnyOneMissingFileIsNamedInOneLine) {
  const char* const files[] = {
      // courses, skies, cars and tyres
      "Model/beginner.mqo", "Model/expertRev.mqo", "Model/expertskyRev.mqo", "Model/sky.mqo", "Model/Acty.mqo",
      "Model/tire2_R.mqo",
      // lights, paints, smoke, head-up display, course maps and menus
      "Graph/acty_light1.png", "Graph/86_light.png", "Graph/0DarkPearpleMica.png", "Graph/smoke.png",
      "Graph/meter1.png", "Graph/YOU LOSE.png", "Graph/advanceRevmap.png", "Graph/TITTLE VELTRANE.png",
      "Graph/expertback2.png",
      // sounds and music
      "Sound/CountGO!.ogg", "Sound/engine1.ogg", "Sound/14 Dovoduv ed Oduzidizid.ogg", "Sound/17 Next Road.ogg",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    ASSERT_TRUE(fs::exists(SampleData() / file));
    LinkSampleData({file});
    std::string err;
    EXPECT_FALSE(Check(err));
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_NE(err.find(GameName(file) + " not found"), std::string::npos) << err;
    EXPECT_EQ(err.find("more"), std::string::npos) << err;
  }
}

TEST_F(GameDataCheckTest, MoreMissingFilesAreCountedOnceEach) {
  struct Case {
    std::set<std::string> files;
    const char* more;
  };
  // The tyre models and many paints are named by several cars; each counts once.
  const Case cases[] = {
      {{"Model/tire_L.mqo", "Graph/0Black.png"}, "(and 1 more file)"},
      {{"Model/beginner.mqo", "Graph/0White.png", "Sound/hit.ogg", "Graph/RESULT.png"}, "(and 3 more files)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.more);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    LinkSampleData(c.files);
    std::string err;
    EXPECT_FALSE(Check(err));
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_NE(err.find(c.more), std::string::npos) << err;
    int named = 0;
    for (const std::string& file : c.files) named += err.find(GameName(file)) != std::string::npos;
    EXPECT_EQ(named, 1) << err;
  }
}

// Whatever the menus and a race set-up ask the kit to load by name is among the files the check
// looks for: a load added without its table would show here.
TEST(GameDataFiles, HoldEveryFileTheMenusAndTheRaceSetUpLoad) {
  std::set<std::string> checked;
  for (const char* file : GameDataFiles()) {
    ASSERT_NE(file, nullptr);
    checked.insert(SameFileKey(file));
  }
  StartTestKit();
  InitFrontEnd();
  for (int type = 0; type < 3; ++type) {
    LoadPreviewCars(type);
    LoadPaintSwatches(type);
    FreePreviewCars();
  }
  std::set<std::string> loaded;
  auto noteLoads = [&] {
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "LoadGraph" || call.op == "MV1LoadModel" || call.op == "LoadSoundMem") loaded.insert(call.text);
    }
    HeadlessClearCalls();
  };
  noteLoads();
  // Every course in both modes, with cars of every type and the last of the colours.
  for (int course = 0; course < 6; ++course) {
    RaceChoice choice;
    choice.mode = course % 2;
    choice.course = course;
    choice.handlingType = course % 3;
    choice.carSlot = course / 3;
    choice.colour = 9;
    choice.musicChoice = course + 1;
    StartTestRace(choice);
    noteLoads();
    ReleaseRace();
  }
  StopTestKit();
  EXPECT_GT(loaded.size(), 100u);
  for (const std::string& file : loaded) EXPECT_TRUE(checked.count(SameFileKey(file))) << file;
}

}  // namespace
