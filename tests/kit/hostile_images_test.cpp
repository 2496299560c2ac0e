// Pictures made to cost: a header declaring a size beyond the picture budget, compressed data far
// too short for its size, a chunk declaring gigabytes, a JPEG of more scans than any encoder writes.
// Through LoadGraph and through a model's texture alike they are refused at once with one line that
// names the file and says why; pictures at each limit, and a picture with a text that inflates to
// megabytes, still decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/image/image_decode.h"
#include "kit/core/image/images.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"

namespace {

struct CraftedPicture {
  const char* name;
  // Writes the picture to path.
  void (*make)(const std::string& path);
  // The decoded size; 0 x 0 when the picture is refused.
  int width;
  int height;
  // In the refusal's line.
  const char* why;
};

void PrintTo(const CraftedPicture& picture, std::ostream* out) { *out << picture.name; }

const std::vector<uint8_t> kFewBytes = Deflate({0, 1, 2, 3, 4});
const char kBudget[] = "pixels, more than 2048 a side or 1048576 in all";
const char kUnreadable[] = "not a readable PNG or JPEG";

template <uint32_t kWidth, uint32_t kHeight>
void BlankPng(const std::string& path) {
  WriteBytes(path, BuildPng(kWidth, kHeight, {BlankPixels(kWidth, kHeight)}));
}

template <int kWidth, int kHeight>
void BlankJpeg(const std::string& path) {
  ASSERT_TRUE(WriteJpeg(path, kWidth, kHeight, std::vector<uint8_t>(size_t{kWidth} * kHeight * 4)));
}

template <int kScans>
void ProgressiveJpeg(const std::string& path) {
  ASSERT_TRUE(WriteProgressiveJpeg(path, 64, 48, std::vector<uint8_t>(64 * 48 * 4, 200), kScans));
}

const CraftedPicture kPictures[] = {
    {"declares_16384_square",
     [](const std::string& path) { WriteBytes(path, BuildPng(16384, 16384, {{"IDAT", kFewBytes}})); }, 0, 0,
     kBudget},
    {"declares_1024_square_in_a_few_bytes",
     [](const std::string& path) { WriteBytes(path, BuildPng(1024, 1024, {{"IDAT", kFewBytes}})); }, 0, 0,
     kUnreadable},
    {"text_declaring_1600_MB",
     [](const std::string& path) {
       WriteBytes(path, BuildPng(1, 1, {{"tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}, 1600000000}, BlankPixels(1, 1)}));
     },
     0, 0, kUnreadable},
    {"text_inflating_to_32_MB",
     [](const std::string& path) {
       std::vector<uint8_t> text = {'T', 'i', 't', 'l', 'e', 0, 0};  // keyword, end, compression method
       const std::vector<uint8_t> packed = Deflate(std::vector<uint8_t>(32 << 20, 'x'));
       text.insert(text.end(), packed.begin(), packed.end());
       WriteBytes(path, BuildPng(2, 3, {{"zTXt", text}, BlankPixels(2, 3)}));
     },
     2, 3, ""},
    // The budget is a million pixels, and at most 2048 a side.
    {"budget_square", BlankPng<1024, 1024>, 1024, 1024, ""},
    {"one_column_past_the_budget", BlankPng<1025, 1024>, 0, 0, kBudget},
    {"one_row_past_the_budget", BlankPng<1024, 1025>, 0, 0, kBudget},
    {"widest", BlankPng<2048, 512>, 2048, 512, ""},
    {"highest", BlankPng<512, 2048>, 512, 2048, ""},
    {"one_column_wider_than_the_widest", BlankPng<2049, 1>, 0, 0, kBudget},
    {"one_row_higher_than_the_highest", BlankPng<1, 2049>, 0, 0, kBudget},
    {"jpeg_widest", BlankJpeg<2048, 512>, 2048, 512, ""},
    {"jpeg_one_row_past_the_budget", BlankJpeg<2048, 513>, 0, 0, kBudget},
    {"jpeg_one_column_wider_than_the_widest", BlankJpeg<2049, 8>, 0, 0, kBudget},
    {"jpeg_of_40_scans", ProgressiveJpeg<40>, 64, 48, ""},
    {"jpeg_of_41_scans", ProgressiveJpeg<41>, 0, 0, "more than 40 scans"},
};

class CraftedPictureFile : public mqotest::KitTest, public ::testing::WithParamInterface<CraftedPicture> {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(dir);
    KitTest::TearDown();
  }
  std::string dir = MakeTempDir();
};

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST_P(CraftedPictureFile, IsRefusedAtOnceWithOneLineOrDecodedWhole) {
  const CraftedPicture& picture = GetParam();
  const bool refused = picture.width == 0;
  ASSERT_NO_FATAL_FAILURE(picture.make(dir + "/picture.img"));

  testing::internal::CaptureStderr();
  const int graph = LoadGraph((dir + "/picture.img").c_str());
  const std::shared_ptr<const kit::ImagePixels> pixels = kit::GetImagePixels(graph);
  const std::string graphErrors = testing::internal::GetCapturedStderr();
  if (refused) {
    EXPECT_EQ(graph, -1);
    EXPECT_EQ(Lines(graphErrors), 1) << graphErrors;
    EXPECT_NE(graphErrors.find("picture.img"), std::string::npos) << graphErrors;
    EXPECT_NE(graphErrors.find(picture.why), std::string::npos) << graphErrors;
  } else {
    ASSERT_NE(pixels, nullptr) << graphErrors;
    EXPECT_EQ(pixels->width, picture.width);
    EXPECT_EQ(pixels->height, picture.height);
    EXPECT_EQ(graphErrors, "");
  }

  mqotest::WriteFile(dir + "/model.mqo", mqotest::MqoText()
                                             .Material("\"skin\" col(1 1 1 1) tex(\"picture.img\")")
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
  EXPECT_EQ(textureSize, (std::vector<int>{picture.width, picture.height}));
  EXPECT_EQ(Lines(modelErrors), refused ? 1 : 0) << modelErrors;
  if (refused) {
    EXPECT_NE(modelErrors.find("picture.img"), std::string::npos) << modelErrors;
    EXPECT_NE(modelErrors.find(picture.why), std::string::npos) << modelErrors;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, CraftedPictureFile, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<CraftedPicture>& info) {
                           return std::string(info.param.name);
                         });

// The decoders keep to the budget on their own, for bytes that never went through the loading
// thread's check.
TEST(PictureDecoders, HoldToTheBudgetWithoutTheCheck) {
  const std::string dir = MakeTempDir();
  for (const CraftedPicture& picture : kPictures) {
    if (std::string(picture.why) == kUnreadable) continue;
    SCOPED_TRACE(picture.name);
    ASSERT_NO_FATAL_FAILURE(picture.make(dir + "/picture.img"));
    const std::shared_ptr<kit::ImagePixels> pixels = kit::DecodeImageBytes(ReadBytes(dir + "/picture.img"));
    if (picture.width == 0) {
      EXPECT_EQ(pixels, nullptr);
    } else {
      ASSERT_NE(pixels, nullptr);
      EXPECT_EQ(pixels->width, picture.width);
      EXPECT_EQ(pixels->height, picture.height);
    }
  }
  std::filesystem::remove_all(dir);
}

// A few MB of compressed data after the last row can stand for gigabytes that no row needs: the
// decoder stops at the first byte of it. Inflating them all takes seconds of processor time.
TEST(PictureDecoders, StopInflatingAtTheLastRow) {
  const std::string dir = MakeTempDir();
  WriteBytes(dir + "/picture.png", PngInflatingPastItsRows(16, 16, uint64_t{2} << 30));
  const std::clock_t start = std::clock();
  const int graph = LoadGraph((dir + "/picture.png").c_str());
  const std::shared_ptr<const kit::ImagePixels> pixels = kit::GetImagePixels(graph);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->rgba, std::vector<uint8_t>(16 * 16 * 4));
  EXPECT_LT(seconds, 1.0);
  InitGraph();
  std::filesystem::remove_all(dir);
}

}  // namespace
