// The course generator itself: the same bytes on every run, and a clean failure where it cannot write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/assetgen/asset_sets.h"

namespace {

namespace fs = std::filesystem;

// Every path GenerateWorld is expected to write, relative to its root. The first test checks each
// one.
const char* const kWorldFiles[] = {
    "Model/beginner.mqo",     "Model/advance.mqo",      "Model/expert.mqo",        "Model/beginnerRev.mqo",
    "Model/advanceRev.mqo",   "Model/expertRev.mqo",    "Model/beginsky.mqo",      "Model/sky.mqo",
    "Model/expertsky.mqo",    "Model/expertskyRev.mqo", "Graph/beginnermap.png",   "Graph/advancemap.png",
    "Graph/expertmap.png",    "Graph/beginnerRevmap.png", "Graph/advanceRevmap.png", "Graph/expertRevmap.png",
    "Graph/beginnermap2.png", "Graph/advancemap2.png",  "Graph/expertmap2.png",
    "Graph/kerb.png",         "Graph/roadedge.png",     "Graph/trackwall.png"};

// A missing file reads as an empty string, which the caller's empty check reports.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WorldGenerator : public testing::Test {
 protected:
  void TearDown() override { fs::remove_all(base); }
  // The pid keeps parallel runs apart. TearDown removes the folder after each test, passed or
  // failed.
  const fs::path base = fs::temp_directory_path() / ("veltrane-world-" + std::to_string(::getpid()));
};

TEST_F(WorldGenerator, WritesEveryCourseFileWithTheSameBytesOnEveryRun) {
  // The two runs use separate roots, so the second cannot reuse or overwrite the first run's
  // files.
  ASSERT_TRUE(assetgen::GenerateWorld((base / "a").string()));
  ASSERT_TRUE(assetgen::GenerateWorld((base / "b").string()));
  for (const char* f : kWorldFiles) {
    const std::string a = ReadAll(base / "a" / f);
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(a, ReadAll(base / "b" / f)) << f;
  }
}

TEST_F(WorldGenerator, FailsWithoutCrashingWhereNoFolderCanBeMade) {
  fs::create_directories(base);
  // A plain file where a folder must go makes every folder and file below it impossible to create.
  std::ofstream(base / "file") << "not a folder";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(assetgen::GenerateWorld((base / "file" / "game").string()));
  const std::string err = testing::internal::GetCapturedStderr();
  // Exactly one line: the generator must report its first failed write and stop, not print a line
  // per file.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
