// A model's textures: found beside the model inside its data folder however the name is spelled,
// each file decoded once and held within a budget per model; a name that leads out of the data
// folder is refused with one line and leaves its material untextured while the model loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/core/model/model_store.h"
#include "kit/core/model/model_textures.h"
#include "kit/core/base/paths.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"

namespace {

namespace fs = std::filesystem;

// The pictures, told apart by their width: Graph\kerb.png, the one outside the data folder,
// Graph\one.png, two with Japanese names (in UTF-8 and in Shift-JIS bytes), and Graph\big0.png to
// big3.png, which together take exactly the budget.
constexpr int kKerbSide = 16;
constexpr int kOutsideSide = 4;
constexpr int kUtf8Side = 8;
constexpr int kShiftJisSide = 12;
const char kShiftJisHyouji[] = "\x95\x5c\x8e\xa6";  // "表示", its first character ending in a backslash
const char kShiftJisSo[] = "\x83\x5c";               // "ソ"
constexpr int kBigSide = 1024;
constexpr size_t kBigBytes = size_t{4} * kBigSide * kBigSide;
constexpr int kBigFiles = static_cast<int>(kit::kModelTextureBudgetBytes / kBigBytes);
static_assert(kit::kModelTextureBudgetBytes % kBigBytes == 0, "the big pictures fill the budget exactly");

std::string Big(int i) { return "..\\Graph\\big" + std::to_string(i) + ".png"; }

std::vector<std::string> AllBig() {
  std::vector<std::string> names;
  for (int i = 0; i < kBigFiles; ++i) names.push_back(Big(i));
  return names;
}

// "..\Graph\lll...l.png", bytes long.
std::string LongName(size_t bytes) {
  const std::string head = "..\\Graph\\", tail = ".png";
  return head + std::string(bytes - head.size() - tail.size(), 'l') + tail;
}

template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<int> Widths(size_t count, int width) { return std::vector<int>(count, width); }

// A data folder with Model\ and Graph\ beside a folder outside it, and the model loaded from it as
// the game loads one, by a relative name from the working directory.
class DataFolder : public mqotest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    fs::create_directories(data_ + "/Model");
    fs::create_directories(data_ + "/Graph");
    fs::create_directories(top_ + "/outside");
    ASSERT_TRUE(Picture(data_ + "/Graph/kerb.png", kKerbSide));
    ASSERT_TRUE(Picture(data_ + "/Graph/one.png", 1));
    ASSERT_TRUE(Picture(top_ + "/outside/secret.png", kOutsideSide));
    ASSERT_TRUE(Picture(data_ + "/Graph/GAME OVER!~.png", kKerbSide));
    ASSERT_TRUE(Picture(data_ + "/Graph/表示.png", kUtf8Side));
    ASSERT_TRUE(Picture(data_ + "/Graph/" + kShiftJisSo + ".png", kShiftJisSide));
    ASSERT_TRUE(Picture(data_ + "/Graph/" + LongName(260).substr(9), kKerbSide));
    ASSERT_TRUE(Picture(data_ + "/Graph/" + LongName(261).substr(9), kKerbSide));
    static const std::vector<uint8_t> big = BuildPng(kBigSide, kBigSide, {BlankPixels(kBigSide, kBigSide)});
    for (int i = 0; i < kBigFiles; ++i) WriteBytes(data_ + "/Graph/big" + std::to_string(i) + ".png", big);
    fs::create_hard_link(data_ + "/Graph/kerb.png", data_ + "/Graph/copy.png");
    fs::create_symlink("kerb.png", data_ + "/Graph/inside.png");
    fs::create_symlink(top_ + "/outside/secret.png", data_ + "/Graph/outside.png");
    fs::create_symlink("../../outside", data_ + "/Graph/away");
    // A data folder may itself be a link, as when a copy of the game shares another's pictures.
    fs::create_symlink(top_ + "/outside", data_ + "/Shared");
    fs::current_path(data_);
  }
  void TearDown() override {
    fs::current_path(back_);
    fs::remove_all(top_);
    KitTest::TearDown();
  }

  static bool Picture(const std::string& path, int width) {
    return WritePng(path, width, 2, std::vector<uint8_t>(static_cast<size_t>(width) * 2 * 4, 200));
  }

  // Model\m.mqo with a material for each name ("@" stands for the folder that holds the data
  // folder), loaded; the terminal's lines go to *errors.
  int LoadModelNaming(const std::vector<std::string>& textures, std::string* errors) {
    mqotest::MqoText text;
    for (size_t i = 0; i < textures.size(); ++i) {
      std::string name = textures[i];
      if (!name.empty() && name[0] == '@') name = top_ + name.substr(1);
      text.Material("\"m" + std::to_string(i) + "\" col(1 1 1 1) tex(\"" + name + "\")");
    }
    mqotest::WriteFile("Model/m.mqo", text.Object("body", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {"3 V(0 1 2) M(0)"}).Text());
    testing::internal::CaptureStderr();
    const int model = MV1LoadModel("Model\\m.mqo");
    *errors = testing::internal::GetCapturedStderr();
    return model;
  }

  const std::string back_ = fs::current_path();
  const std::string top_ = MakeTempDir();
  const std::string data_ = top_ + "/data";
};

struct TextureCase {
  const char* name;
  std::vector<std::string> textures;  // as the materials name them, from Model\ ...
  std::vector<int> widths;            // ... and the width each material is drawn with, 0 untextured
  size_t pictures;                    // the different pictures among them: each decoded once
  int lines;                          // lines on the terminal, each saying says
  const char* says;
};

void PrintTo(const TextureCase& c, std::ostream* out) { *out << c.name; }

std::vector<TextureCase> Cases() {
  // Twenty spellings of one big picture: keyed by spelling they would take five times the budget.
  std::vector<std::string> spellings;
  std::string detour;
  for (int k = 0; k < 20; ++k, detour += "Model\\..\\")
    spellings.push_back("..\\" + detour + (k % 2 ? "Graph\\big0.png" : "GRAPH\\BIG0.PNG"));
  const std::vector<std::string> twenty = Join<std::string>(spellings, {Big(1), Big(2), Big(3)});
  return {
      {"twenty_spellings_of_one_file", twenty, Widths(twenty.size(), kBigSide), 4, 0, ""},
      {"letter_case_and_separators",
       {"..\\GRAPH\\KERB.PNG", "../graph/kerb.png", "..\\\\Graph\\.\\Kerb.png", ".\\..\\Model\\..\\Graph\\kerb.PNG"},
       Widths(4, kKerbSide), 1, 0, ""},
      {"spaces_marks_and_japanese",
       {"..\\Graph\\game over!~.png", "..\\Graph\\表示.png", std::string("..\\Graph\\") + kShiftJisHyouji + ".png",
        std::string("..\\Graph\\") + kShiftJisSo + ".png"},
       {kKerbSide, kUtf8Side, kUtf8Side, kShiftJisSide}, 3, 0, ""},
      {"links_and_copies_inside",
       {"..\\Graph\\kerb.png", "..\\Graph\\copy.png", "..\\Graph\\inside.png", "..\\Shared\\secret.png"},
       {kKerbSide, kKerbSide, kKerbSide, kOutsideSide}, 2, 0, ""},
      {"exactly_the_budget", AllBig(), Widths(kBigFiles, kBigSide), kBigFiles, 0, ""},
      {"one_past_the_budget", Join<std::string>(AllBig(), {"..\\Graph\\one.png", Big(0)}),
       Join<int>(Widths(kBigFiles, kBigSide), {0, kBigSide}), kBigFiles, 1, "1 materials drawn untextured"},
      {"out_through_dot_dot", {"..\\..\\outside\\secret.png", "..\\Model\\..\\..\\data\\Graph\\kerb.png"}, {0, 0},
       0, 2, "leads out of the data folder"},
      {"absolute_names", {"@/outside/secret.png", "C:\\outside\\secret.png", "\\\\server\\outside\\secret.png"},
       {0, 0, 0}, 0, 3, "an absolute name"},
      {"links_out", {"..\\Graph\\outside.png", "..\\Graph\\away\\secret.png"}, {0, 0}, 0, 2, "through a link"},
      {"name_length", {LongName(kit::AssetNeighbours::kMaxNameBytes), LongName(kit::AssetNeighbours::kMaxNameBytes + 1)},
       {kKerbSide, 0}, 1, 1, "longer than 260 bytes"},
  };
}

class TextureNames : public DataFolder, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(TextureNames, FindEachFileOnceInsideTheDataFolderWithinTheBudget) {
  const TextureCase& c = GetParam();
  std::string errors;
  const int model = LoadModelNaming(c.textures, &errors);
  ASSERT_GT(model, 0) << errors;
  const kit::Model* loaded = kit::FindModel(model);
  std::vector<int> widths;
  std::set<const kit::ImagePixels*> pictures;
  for (size_t i = 0; i < c.textures.size(); ++i) {
    const kit::ImagePixels* texture = loaded->materials[i].texture.get();
    widths.push_back(texture ? texture->width : 0);
    if (texture) pictures.insert(texture);
  }
  EXPECT_EQ(widths, c.widths) << errors;
  EXPECT_EQ(pictures.size(), c.pictures);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.lines) << errors;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.find(c.says), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Names, TextureNames, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TextureCase>& info) { return std::string(info.param.name); });

// The cars of the carousel load one tyre file four times each: its pictures are decoded once for
// as long as some model holds them.
TEST_F(DataFolder, ModelsNamingOneFileShareItsPictureWhileOneHoldsIt) {
  std::string errors;
  const int first = LoadModelNaming({"..\\Graph\\kerb.png"}, &errors);
  const int second = LoadModelNaming({"..\\GRAPH\\kerb.png"}, &errors);
  ASSERT_GT(second, 0) << errors;
  const kit::ImagePixels* shared = kit::FindModel(first)->materials[0].texture.get();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(kit::FindModel(second)->materials[0].texture.get(), shared);

  // Changed on disk since: the next model takes the new picture.
  ASSERT_TRUE(Picture(data_ + "/Graph/kerb.png", 2 * kKerbSide));
  const int third = LoadModelNaming({"..\\Graph\\kerb.png"}, &errors);
  ASSERT_GT(third, 0) << errors;
  EXPECT_EQ(kit::FindModel(third)->materials[0].texture->width, 2 * kKerbSide);
  EXPECT_EQ(kit::FindModel(first)->materials[0].texture.get(), shared);
}

}  // namespace
