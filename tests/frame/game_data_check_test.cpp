// The start-up check of the game's data, run from folders made for each case: none at all, the
// sample data whole, or the sample data with files taken out, renamed or replaced; and the game
// run without a file the check lets through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/game_data_check.h"
#include "frame/race_handover.h"
#include "frontend/front_end_setup.h"
#include "frontend/paint_swatches.h"
#include "frontend/preview_carousel.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "records/car_catalogue.h"
#include "records/car_lists.h"
#include "records/race_settings.h"
#include "tests/frontend/menu_driver.h"
#include "tests/support/race_harness.h"

namespace fs = std::filesystem;

namespace {

// The test starts in the folder that holds the sample assets; the test program's own folder holds
// no game data.
const fs::path& SampleData() {
  static const fs::path folder = fs::current_path();
  return folder;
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

// The name as the line shows it: this platform's separator.
std::string ShownName(const std::string& gameName) {
  std::string name = gameName;
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The load advice suits an installed game and a source checkout alike.
void ExpectAdvice(const std::string& err) {
  EXPECT_TRUE(Has(err, "reinstall the game")) << err;
  EXPECT_TRUE(Has(err, "scripts/play.sh")) << err;
}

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
  static void EmptyFolder() {
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  }

  // Links every file of the sample data into this folder, except those named (as the game names
  // them, "Model\\x.mqo", or as "Model/x.mqo"); with `upper`, every folder and file name in capitals.
  static void LinkSampleData(const std::set<std::string>& leaveOut = {}, bool upper = false) {
    std::set<std::string> leaveOutKeys;
    for (const std::string& name : leaveOut) leaveOutKeys.insert(SameFileKey(name));
    for (const char* folder : {"Model", "Graph", "Sound"}) {
      const fs::path here = upper ? Upper(folder) : folder;
      fs::create_directory(here);
      for (const auto& entry : fs::directory_iterator(SampleData() / folder)) {
        const std::string file = entry.path().filename().string();
        if (leaveOutKeys.count(SameFileKey(std::string(folder) + "/" + file))) continue;
        fs::create_symlink(entry.path(), here / (upper ? Upper(file) : file));
      }
    }
  }

  // The check's result, with what it printed.
  static bool Check(std::string& err) {
    testing::internal::CaptureStderr();
    const bool playable = GameDataPlayable();
    err = testing::internal::GetCapturedStderr();
    return playable;
  }

  fs::path folder_;
};

TEST_F(GameDataCheckTest, NoDataFoldersGiveOneLineNamingAllThreeAndTheBuild) {
  std::string err;
  EXPECT_FALSE(Check(err));
  EXPECT_EQ(CountLines(err), 1) << err;
  for (const char* word : {"Model", "Graph", "Sound", "build"}) EXPECT_NE(err.find(word), std::string::npos) << word;
  ExpectAdvice(err);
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

// Without its course a race has no road: the game does not start, whichever course it is.
TEST_F(GameDataCheckTest, AMissingCourseModelStopsTheGameWithOneLine) {
  for (int course = 0; course < 6; ++course) {
    const std::string file = CourseModelFile(course);
    SCOPED_TRACE(file);
    EmptyFolder();
    ASSERT_TRUE(fs::exists(SampleData() / ShownName(file)));
    LinkSampleData({file});
    std::string err;
    EXPECT_FALSE(Check(err));
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_TRUE(Has(err, ShownName(file) + " not found")) << err;
    EXPECT_TRUE(Has(err, "no race can be run")) << err;
    EXPECT_FALSE(Has(err, "more")) << err;
    ExpectAdvice(err);
  }
}

// Any other file gone: the game names it and plays on without it, as every load does without its
// file: the skies, the cars and their tyres, lights and paints, the smoke, the head-up display,
// the course maps, the menus' pictures, the sounds and the music.
TEST_F(GameDataCheckTest, AnyOtherMissingFileIsNamedInOneLineAndTheGamePlaysOn) {
  const char* const files[] = {
      "Model/expertskyRev.mqo", "Model/sky.mqo", "Model/Acty.mqo", "Model/tire2_R.mqo",
      "Graph/acty_light1.png", "Graph/86_light.png", "Graph/0DarkPearpleMica.png", "Graph/smoke.png",
      "Graph/meter1.png", "Graph/YOU LOSE.png", "Graph/advanceRevmap.png", "Graph/TITTLE VELTRANE.png",
      "Graph/expertback2.png", "Sound/CountGO!.ogg", "Sound/engine1.ogg", "Sound/14 Dovoduv ed Oduzidizid.ogg",
      "Sound/17 Next Road.ogg",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    EmptyFolder();
    ASSERT_TRUE(fs::exists(SampleData() / file));
    LinkSampleData({file});
    std::string err;
    EXPECT_TRUE(Check(err));
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_TRUE(Has(err, std::string(file) + " not found in the working folder or beside the program;")) << err;
    EXPECT_TRUE(Has(err, "plays on without it")) << err;
    EXPECT_FALSE(Has(err, "more")) << err;
    EXPECT_FALSE(Has(err, "\\")) << err;
    ExpectAdvice(err);
  }
}

// A name the loads find but cannot read as a file is said to be no regular file; a link that
// leads to nothing is no file at all.
TEST_F(GameDataCheckTest, ANameThatIsThereButNoRegularFileIsSaidToBeSo) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(const std::string&)> make;
    bool playable;
    const char* said;
  };
  const char* const sound = "Sound/hit.ogg";
  const char* const course = "Model/advance.mqo";
  const Case cases[] = {
      {"a FIFO", sound, [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }, true,
       " is there but is no regular file"},
      {"a folder", sound, [](const std::string& at) { fs::create_directory(at); }, true,
       " is there but is no regular file"},
      {"a link to a device", sound, [](const std::string& at) { fs::create_symlink("/dev/null", at); }, true,
       " is there but is no regular file"},
      {"links in a circle", sound,
       [](const std::string& at) {
         fs::create_symlink("round", at);
         fs::create_symlink(fs::path(at).filename(), fs::path(at).parent_path() / "round");
       },
       true, " is there but is no regular file"},
      {"a link to nothing", sound, [](const std::string& at) { fs::create_symlink("gone.ogg", at); }, true,
       " not found"},
      {"a FIFO for a course", course, [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }, false,
       " is there but is no regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyFolder();
    LinkSampleData({c.file});
    c.make(c.file);
    std::string err;
    EXPECT_EQ(Check(err), c.playable);
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_TRUE(Has(err, std::string(c.file) + c.said)) << err;
  }
}

TEST_F(GameDataCheckTest, MoreMissingFilesAreCountedOnceEach) {
  struct Case {
    std::set<std::string> files;
    const char* more;
    bool playable;
    const char* named;
  };
  // The tyre models and many paints are named by several cars; each counts once. A course model
  // missing is the one named, as it is the one that stops the game.
  const Case cases[] = {
      {{"Model/tire_L.mqo", "Graph/0Black.png"}, "(and 1 more file)", true, "Model/tire_L.mqo"},
      {{"Graph/0White.png", "Sound/hit.ogg", "Graph/RESULT.png"}, "(and 2 more files)", true, "Graph/0White.png"},
      {{"Model/beginner.mqo", "Graph/0White.png", "Sound/hit.ogg", "Graph/RESULT.png"}, "(and 3 more files)", false,
       "Model/beginner.mqo"},
      {{"Model/sky.mqo", "Model/expertRev.mqo"}, "(and 1 more file)", false, "Model/expertRev.mqo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    EmptyFolder();
    LinkSampleData(c.files);
    std::string err;
    EXPECT_EQ(Check(err), c.playable);
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_TRUE(Has(err, c.more)) << err;
    EXPECT_TRUE(Has(err, c.playable ? "plays on without them" : "no race can be run")) << err;
    int named = 0;
    for (const std::string& file : c.files) named += Has(err, file);
    EXPECT_EQ(named, 1) << err;
    EXPECT_TRUE(Has(err, c.named)) << err;
  }
}

// What the check lets through, the game does without: the menus are walked with their defaults into
// a VS BATTLE race on the beginner course in the first balance car, colour 0, whose files are the
// ones taken away, and the race runs past GO with the throttle held.
TEST_F(GameDataCheckTest, AMissingFileTheCheckLetsThroughLeavesTheMenusAndTheRaceRunning) {
  const CarCatalogueEntry& car = CarCatalogue[HandlingTypeCars[HANDLING_BALANCE][0]];
  const std::string files[] = {
      car.modelFile,
      TyrePairModels[car.tyrePair].left,
      car.paints[0],
      car.lightOffFile,
      SmokeImageFile,
      SkyModelFile(0),
      CourseMapFiles[0],
      HudImages[0].file,
      RaceEffects[0].file,
      MusicFiles[0],
      MenuImages[0].file,
      TitleMusicFile,
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EmptyFolder();
    LinkSampleData({file});
    std::string err;
    ASSERT_TRUE(Check(err)) << err;

    testing::internal::CaptureStderr();
    int refusedLoads = 0;
    auto noteLoads = [&] {
      for (const kit::KitCall& call : HeadlessCalls()) {
        const bool load = call.op == "LoadGraph" || call.op == "MV1LoadModel" || call.op == "LoadSoundMem";
        refusedLoads += load && call.handle == -1 && SameFileKey(call.text) == SameFileKey(file);
      }
      HeadlessClearCalls();
    };
    StartMenu();
    PressAndSettle(ChordsToScreen("started"));
    noteLoads();
    const std::string screen = CurrentScreen();
    ReleaseFrontEnd();
    SetUpRace();
    noteLoads();
    HeadlessSetKey(KEY_INPUT_X, true);
    for (int frame = 0; frame < 3000 && RaceState.raceRunning != 1; ++frame) RunRaceFrames(1);
    RunRaceFrames(120);
    noteLoads();
    const bool running = RaceState.raceRunning == 1;
    const float kmh = DriveState.kmh;
    StopTestKit();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(screen, "started");
    EXPECT_GT(refusedLoads, 0) << "the game never asked for the file";
    EXPECT_TRUE(running);
    EXPECT_GT(kmh, 50.0f);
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
