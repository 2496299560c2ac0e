// Every kind of asset file goes through one reader with a size limit for its kind. A file far too
// large (sparse, so it costs no disk) or a byte over the limit is refused at once with one line,
// before anything is read or allocated; a real file exactly at the limit loads whole, without a
// line; a FIFO is never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "kit/core/image/images.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"
#include "tests/kit/ogg_fixture.h"

namespace {

std::string EmptyFile(const std::string& path) { return mqotest::WriteFile(path, ""); }

std::string OneTriangleModel(const std::string& texture) {
  return mqotest::MqoText()
      .Material("\"skin\" col(1 1 1 1)" + (texture.empty() ? "" : " tex(\"" + texture + "\")"))
      .Object("body", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {"3 V(0 1 2) M(0)"})
      .Text();
}

// The model padded to `bytes` with a thumbnail, as the modeller writes one, which the reader skips.
std::string WithThumbnail(const std::string& model, size_t bytes) {
  const std::string open = "Thumbnail 128 128 24 rgb raw 64 {\n", close = "}\n";
  const size_t at = model.rfind("Eof");
  std::string padded = model.substr(0, at) + open;
  const size_t fill = bytes - model.size() - open.size() - close.size();
  for (size_t done = 0; done < fill; done += 256) {
    padded.append(std::min<size_t>(256, fill - done) - 1, 'f');
    padded += '\n';
  }
  return padded + close + model.substr(at);
}

int LoadTexturedModel(const std::string& dir, const std::string& file) {
  mqotest::WriteFile(dir + "/textured.mqo", OneTriangleModel(file));
  return MV1LoadModel((dir + "/textured.mqo").c_str());
}

// Each mesh the model draws: its vertex count and its texture's size (0 x 0 untextured).
std::vector<std::vector<int>> DrawnMeshes(int model) {
  HeadlessClearCalls();
  MV1DrawModel(model);
  std::vector<std::vector<int>> meshes;
  for (const kit::KitCall& c : HeadlessCalls())
    if (c.op == "ModelMesh") meshes.push_back({c.i[2], c.i[4], c.i[5]});
  return meshes;
}

struct AssetKind {
  const char* name;
  const char* file;
  int64_t limit;
  int (*load)(const std::string& dir, const std::string& file);
  // A real file of exactly `limit` bytes.
  void (*makeAtTheLimit)(const std::string& path, int64_t limit);
  // Whether what load gave is whole and usable.
  bool (*usable)(int handle);
  // A model whose texture is refused loads all the same, untextured.
  bool loadsWithoutIt = false;
};

void PaddedPicture(const std::string& path, int64_t limit) {
  WriteBytes(path, PaddedPng(1, 1, static_cast<size_t>(limit)));
}

const AssetKind kKinds[] = {
    {"image", "big.png", int64_t{16} << 20,
     [](const std::string& dir, const std::string& file) { return LoadGraph((dir + "/" + file).c_str()); },
     PaddedPicture, [](int handle) { return kit::GetImagePixels(handle) != nullptr; }},
    {"model", "big.mqo", int64_t{16} << 20,
     [](const std::string& dir, const std::string& file) { return MV1LoadModel((dir + "/" + file).c_str()); },
     [](const std::string& path, int64_t limit) {
       mqotest::WriteFile(path, WithThumbnail(OneTriangleModel(""), static_cast<size_t>(limit)));
     },
     [](int handle) { return DrawnMeshes(handle) == std::vector<std::vector<int>>{{3, 0, 0}}; }},
    {"sound", "big.ogg", int64_t{32} << 20,
     [](const std::string& dir, const std::string& file) { return LoadSoundMem((dir + "/" + file).c_str(), 1); },
     [](const std::string& path, int64_t limit) {
       ASSERT_TRUE(WriteFileBytes(path, ToneOfSize(20, static_cast<size_t>(limit))));
     },
     [](int handle) { return PlaySoundMem(handle, DX_PLAYTYPE_BACK) == 0; }},
    {"model_texture", "big.png", int64_t{16} << 20, LoadTexturedModel, PaddedPicture,
     [](int handle) { return DrawnMeshes(handle) == std::vector<std::vector<int>>{{3, 1, 1}}; }, true},
};

void PrintTo(const AssetKind& kind, std::ostream* out) { *out << kind.name; }

class AssetFileTest : public mqotest::KitTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(dir);
    KitTest::TearDown();
  }
  std::string dir = MakeTempDir();
};

class AssetFileAtTheLimit : public AssetFileTest, public ::testing::WithParamInterface<AssetKind> {};

TEST_P(AssetFileAtTheLimit, LoadsWhole) {
  const AssetKind& kind = GetParam();
  const std::string path = dir + "/" + kind.file;
  ASSERT_NO_FATAL_FAILURE(kind.makeAtTheLimit(path, kind.limit));
  ASSERT_EQ(static_cast<int64_t>(std::filesystem::file_size(path)), kind.limit);
  testing::internal::CaptureStderr();
  const int handle = kind.load(dir, kind.file);
  const bool usable = handle > 0 && kind.usable(handle);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(usable) << errors;
  EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(Files, AssetFileAtTheLimit, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<AssetKind>& info) { return std::string(info.param.name); });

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

class OversizedAssetFile : public AssetFileTest,
                           public ::testing::WithParamInterface<std::tuple<AssetKind, BigFile>> {};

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
