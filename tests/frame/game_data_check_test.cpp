#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "frame/game_data_check.h"

namespace {

// Runs each case in a fresh empty folder; the test program's own folder holds no game data.
class GameDataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previous_ = cwd;
    char pattern[] = "/tmp/veltrane-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(previous_.c_str()), 0);
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
  }
  static void MakeFolder(const char* name) { ASSERT_EQ(mkdir(name, 0755), 0); }

  std::string previous_, folder_;
};

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST_F(GameDataCheckTest, NoDataFoldersGiveOneLineNamingAllThreeAndTheBuild) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GameDataPresent());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(err), 1) << err;
  for (const char* word : {"Model", "Graph", "Sound", "build"}) EXPECT_NE(err.find(word), std::string::npos) << word;
}

TEST_F(GameDataCheckTest, OneMissingFolderIsTheOneNamed) {
  MakeFolder("Model");
  MakeFolder("Graph");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GameDataPresent());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(err), 1) << err;
  EXPECT_NE(err.find("Sound"), std::string::npos);
  EXPECT_EQ(err.find("Model"), std::string::npos);
  EXPECT_EQ(err.find("Graph"), std::string::npos);
}

TEST_F(GameDataCheckTest, FoldersInAnyLetterCaseAreFoundSilently) {
  MakeFolder("model");
  MakeFolder("GRAPH");
  MakeFolder("Sound");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(GameDataPresent());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GameDataCheckTest, AFileIsNoDataFolder) {
  MakeFolder("Model");
  MakeFolder("Graph");
  ASSERT_EQ(std::system("touch Sound"), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GameDataPresent());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Sound"), std::string::npos);
}

}  // namespace
