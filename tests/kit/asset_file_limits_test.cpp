// Every kind of asset file goes through one reader with a size limit for its kind. A file far too
// large (sparse, so it costs no disk) or a byte over the limit is refused at once with one line,
// before anything is read or allocated; a FIFO is never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

#include "kit/core/image/images.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"

namespace {

std::string EmptyFile(const std::string& path) { return mqotest::WriteFile(path, ""); }

struct AssetKind {
  const char* name;
  const char* file;
  int64_t limit;
  int (*load)(const std::string& dir, const std::string& file);
  // A model whose texture is refused loads all the same, untextured.
  bool loadsWithoutIt = false;
};

const AssetKind kKinds[] = {
    {"image", "big.png", int64_t{128} << 20,
     [](const std::string& dir, const std::string& file) { return LoadGraph((dir + "/" + file).c_str()); }},
    {"model", "big.mqo", int64_t{512} << 20,
     [](const std::string& dir, const std::string& file) { return MV1LoadModel((dir + "/" + file).c_str()); }},
    {"sound", "big.ogg", int64_t{256} << 20,
     [](const std::string& dir, const std::string& file) { return LoadSoundMem((dir + "/" + file).c_str(), 1); }},
    {"model_texture", "big.png", int64_t{128} << 20,
     [](const std::string& dir, const std::string& file) {
       mqotest::WriteFile(dir + "/textured.mqo",
                          mqotest::MqoText()
                              .Material("\"skin\" col(1 1 1 1) tex(\"" + file + "\")")
                              .Object("body", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {"3 V(0 1 2) M(0)"})
                              .Text());
       return MV1LoadModel((dir + "/textured.mqo").c_str());
     },
     true},
};

void PrintTo(const AssetKind& kind, std::ostream* out) { *out << kind.name; }

struct BigFile {
  const char* name;
  void (*make)(const std::string& path, int64_t limit);
};

const BigFile kBigFiles[] = {
    {"sparse_40_GB",
     [](const std::string& path, int64_t) { ASSERT_EQ(truncate(EmptyFile(path).c_str(), int64_t{40} << 30), 0); }},
    {"a_byte_over_the_limit",
     [](const std::string& path, int64_t limit) { ASSERT_EQ(truncate(EmptyFile(path).c_str(), limit + 1), 0); }},
};

void PrintTo(const BigFile& file, std::ostream* out) { *out << file.name; }

class OversizedAssetFile : public mqotest::KitTest,
                           public ::testing::WithParamInterface<std::tuple<AssetKind, BigFile>> {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(dir);
    KitTest::TearDown();
  }
  std::string dir = MakeTempDir();
};

TEST_P(OversizedAssetFile, IsRefusedAtOnceWithOneLine) {
  const auto& [kind, big] = GetParam();
  ASSERT_NO_FATAL_FAILURE(big.make(dir + "/" + kind.file, kind.limit));
  testing::internal::CaptureStderr();
  const int handle = kind.load(dir, kind.file);
  const std::string errors = testing::internal::GetCapturedStderr();
  if (kind.loadsWithoutIt) {
    EXPECT_GT(handle, 0);
  } else {
    EXPECT_EQ(handle, -1);
  }
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find(kind.file), std::string::npos) << errors;
  EXPECT_NE(errors.find("too large"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Files, OversizedAssetFile,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kBigFiles)),
                         [](const ::testing::TestParamInfo<std::tuple<AssetKind, BigFile>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Asset names resolve to regular files only; the readers look again at what they opened, so a file
// swapped for a FIFO in between neither blocks the load nor is read.
TEST(AssetFileReader, NeverWaitsOnAFifo) {
  const std::string dir = MakeTempDir();
  const std::string fifo = dir + "/swapped";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_EQ(kit::DecodeImageFile(fifo, &error), nullptr);
  EXPECT_EQ(error, "not a regular file");
  EXPECT_EQ(kit::OpenOggFile(fifo, &error), nullptr);
  EXPECT_EQ(error, "not a regular file");
  std::filesystem::remove_all(dir);
}

}  // namespace
