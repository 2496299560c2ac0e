// Pictures made to cost: a header declaring a size far beyond any picture of the game, compressed
// data far too short for its size, a chunk declaring gigabytes. Through LoadGraph and through a
// model's texture alike they are refused at once with one line; real pictures at the size limit and
// a picture with a text that inflates to megabytes still decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/image/images.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"

namespace {

struct CraftedPng {
  const char* name;
  std::vector<uint8_t> (*make)();
  // The decoded size; 0 x 0 when the picture is refused.
  int width;
  int height;
};

void PrintTo(const CraftedPng& png, std::ostream* out) { *out << png.name; }

const std::vector<uint8_t> kFewBytes = Deflate({0, 1, 2, 3, 4});

const CraftedPng kPngs[] = {
    {"declares_16384_square", [] { return BuildPng(16384, 16384, {{"IDAT", kFewBytes}}); }, 0, 0},
    {"declares_4096_square_in_a_few_bytes", [] { return BuildPng(4096, 4096, {{"IDAT", kFewBytes}}); }, 0, 0},
    {"wider_than_4096", [] { return BuildPng(4097, 1, {BlankPixels(4097, 1)}); }, 0, 0},
    {"text_declaring_1600_MB",
     [] { return BuildPng(1, 1, {{"tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}, 1600000000}, BlankPixels(1, 1)}); }, 0, 0},
    {"text_inflating_to_32_MB",
     [] {
       std::vector<uint8_t> text = {'T', 'i', 't', 'l', 'e', 0, 0};  // keyword, end, compression method
       const std::vector<uint8_t> packed = Deflate(std::vector<uint8_t>(32 << 20, 'x'));
       text.insert(text.end(), packed.begin(), packed.end());
       return BuildPng(2, 3, {{"zTXt", text}, BlankPixels(2, 3)});
     },
     2, 3},
    {"blank_4096_wide", [] { return BuildPng(4096, 64, {BlankPixels(4096, 64)}); }, 4096, 64},
    {"blank_4096_high", [] { return BuildPng(64, 4096, {BlankPixels(64, 4096)}); }, 64, 4096},
};

class CraftedPngFile : public mqotest::KitTest, public ::testing::WithParamInterface<CraftedPng> {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(dir);
    KitTest::TearDown();
  }
  std::string dir = MakeTempDir();
};

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST_P(CraftedPngFile, IsRefusedAtOnceWithOneLineOrDecodedWhole) {
  const CraftedPng& png = GetParam();
  const bool refused = png.width == 0;
  WriteBytes(dir + "/picture.png", png.make());

  testing::internal::CaptureStderr();
  const int graph = LoadGraph((dir + "/picture.png").c_str());
  const std::shared_ptr<const kit::ImagePixels> pixels = kit::GetImagePixels(graph);
  const std::string graphErrors = testing::internal::GetCapturedStderr();
  if (refused) {
    EXPECT_EQ(graph, -1);
    EXPECT_EQ(Lines(graphErrors), 1) << graphErrors;
    EXPECT_NE(graphErrors.find("picture.png"), std::string::npos) << graphErrors;
  } else {
    ASSERT_NE(pixels, nullptr) << graphErrors;
    EXPECT_EQ(pixels->width, png.width);
    EXPECT_EQ(pixels->height, png.height);
    EXPECT_EQ(graphErrors, "");
  }

  mqotest::WriteFile(dir + "/model.mqo", mqotest::MqoText()
                                             .Material("\"skin\" col(1 1 1 1) tex(\"picture.png\")")
                                             .Object("body", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {"3 V(0 1 2) M(0)"})
                                             .Text());
  testing::internal::CaptureStderr();
  const int model = MV1LoadModel((dir + "/model.mqo").c_str());
  const std::string modelErrors = testing::internal::GetCapturedStderr();
  ASSERT_GT(model, 0) << modelErrors;
  HeadlessClearCalls();
  MV1DrawModel(model);
  std::vector<int> textureSize;
  for (const kit::KitCall& c : HeadlessCalls())
    if (c.op == "ModelMesh") textureSize = {c.i[4], c.i[5]};
  EXPECT_EQ(textureSize, (std::vector<int>{png.width, png.height}));
  EXPECT_EQ(Lines(modelErrors), refused ? 1 : 0) << modelErrors;
  if (refused) {
    EXPECT_NE(modelErrors.find("picture.png"), std::string::npos) << modelErrors;
  }
}

INSTANTIATE_TEST_SUITE_P(Pngs, CraftedPngFile, ::testing::ValuesIn(kPngs),
                         [](const ::testing::TestParamInfo<CraftedPng>& info) { return std::string(info.param.name); });

}  // namespace
