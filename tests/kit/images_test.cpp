// Image loading, handles and text rasterising, on the headless back end.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>

#include "kit/core/image/images.h"
#include "kit/kit.h"
#include "kit/text_bitmap.h"
#include "tests/kit/image_files.h"

namespace {

// Each channel is a different multiple of the pixel index, cut to a byte, so neighbouring pixels
// and channels differ and a swapped or shifted byte shows. Pixel 20, for example, gives red 340
// mod 256 = 84, green 255 - 180 = 75, blue 103 and alpha 420 mod 256 = 164. Pixel 0 has alpha 0.
std::vector<uint8_t> Gradient(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int i = 0; i < w * h; ++i) {
    rgba[i * 4 + 0] = static_cast<uint8_t>(i * 17);
    rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i * 9);
    rgba[i * 4 + 2] = static_cast<uint8_t>(i * 5 + 3);
    rgba[i * 4 + 3] = static_cast<uint8_t>(i * 21);
  }
  return rgba;
}

// The member initialiser makes a new temporary folder for each test, and TearDown removes it with
// everything the test wrote there.
class ImageFiles : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir = MakeTempDir();
};

// PNG keeps every byte, so the decode must equal the source exactly. JPEG loses some detail, so
// each colour only has to be within 4.
TEST_F(ImageFiles, DecodesPngExactlyAndJpegClosely) {
  const std::vector<uint8_t> png = Gradient(4, 3);
  ASSERT_TRUE(WritePng(dir + "/g.png", 4, 3, png));
  std::string error;
  auto decoded = kit::DecodeImageFile(dir + "/g.png", &error);
  ASSERT_NE(decoded, nullptr) << error;
  EXPECT_EQ(decoded->width, 4);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba, png);

  // The alpha bytes stay 0 here, yet the decoded alpha must be 255: the JPEG carries RGB only.
  std::vector<uint8_t> flat(16 * 8 * 4);
  for (size_t i = 0; i < flat.size(); i += 4) {
    flat[i] = 200;
    flat[i + 1] = 100;
    flat[i + 2] = 50;
  }
  ASSERT_TRUE(WriteJpeg(dir + "/f.jpg", 16, 8, flat));
  auto jpeg = kit::DecodeImageFile(dir + "/f.jpg", &error);
  ASSERT_NE(jpeg, nullptr) << error;
  ASSERT_EQ(jpeg->width, 16);
  ASSERT_EQ(jpeg->height, 8);
  for (size_t i = 0; i < jpeg->rgba.size(); i += 4) {
    EXPECT_NEAR(jpeg->rgba[i], 200, 4);
    EXPECT_NEAR(jpeg->rgba[i + 1], 100, 4);
    EXPECT_NEAR(jpeg->rgba[i + 2], 50, 4);
    EXPECT_EQ(jpeg->rgba[i + 3], 255);
  }
}

// What the PNG library's own whole-picture reader makes of a file, as 8-bit sRGB RGBA.
std::vector<uint8_t> ReferenceRgba(const std::string& path) {
  // Uses libpng's simplified reader with PNG_FORMAT_RGBA, so any layout comes back as 8-bit RGBA.
  // A row stride of 0 lets the library work it out from the width. Any failure returns an empty
  // vector, which the caller's size check then rejects.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  return rgba;
}

// The gradient rewritten in another of the library's layouts: grey, grey and alpha, RGB,
// palette, 16-bit linear light.
bool WritePngAs(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, png_uint_32 format) {
  // Works in three steps. It encodes the RGBA gradient to a PNG in memory, then reads it back with
  // the library converting to `format`, then writes that result to `path`. The colour map is
  // filled and written only for the palette layout.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  // The first call, with no buffer, only reports the size the encoded PNG needs. The second call
  // writes into a buffer of that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return false;
  std::vector<uint8_t> source(size);
  if (!png_image_write_to_memory(&image, source.data(), &size, 0, rgba.data(), 0, nullptr)) return false;
  png_image converted{};
  converted.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&converted, source.data(), source.size())) return false;
  converted.format = format;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(converted));
  std::vector<uint8_t> colourMap(PNG_IMAGE_COLORMAP_SIZE(converted));
  if (!png_image_finish_read(&converted, nullptr, pixels.data(), 0, colourMap.data())) return false;
  return png_image_write_to_file(&converted, path.c_str(), 0, pixels.data(), 0, colourMap.data()) != 0;
}

// Every layout a PNG may have decodes as the PNG library's own reader decodes it (one step of
// rounding apart); where a pixel is fully transparent only its alpha counts.
TEST_F(ImageFiles, EveryPngLayoutDecodesAsThePngLibraryReadsIt) {
  constexpr int kW = 16, kH = 9;
  const std::vector<uint8_t> gradient = Gradient(kW, kH);
  const struct {
    const char* name;
    png_uint_32 format;
  } layouts[] = {
      {"grey", PNG_FORMAT_GRAY},       {"grey_alpha", PNG_FORMAT_GA},
      {"rgb", PNG_FORMAT_RGB},         {"palette", PNG_FORMAT_RGBA_COLORMAP},
      {"linear_16_bit", PNG_FORMAT_LINEAR_RGB_ALPHA},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::string path = dir + "/" + layout.name + ".png";
    ASSERT_TRUE(WritePngAs(path, kW, kH, gradient, layout.format));
    // The reference is taken from the written file rather than from the gradient, because grey and
    // palette layouts change the colours themselves.
    const std::vector<uint8_t> expected = ReferenceRgba(path);
    ASSERT_EQ(expected.size(), gradient.size());
    std::string error;
    const auto decoded = kit::DecodeImageFile(path, &error);
    ASSERT_NE(decoded, nullptr) << error;
    ASSERT_EQ(decoded->rgba.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // Skips a colour byte when its pixel's alpha, at index i - i % 4 + 3, is 0. For i = 6 that
      // is byte 7, the alpha of pixel 1.
      if (i % 4 != 3 && expected[i - i % 4 + 3] == 0) continue;
      EXPECT_NEAR(decoded->rgba[i], expected[i], 1) << "byte " << i;
    }
  }
  ASSERT_TRUE(WriteInterlacedPng(dir + "/interlaced.png", kW, kH, gradient));
  std::string error;
  const auto interlaced = kit::DecodeImageFile(dir + "/interlaced.png", &error);
  ASSERT_NE(interlaced, nullptr) << error;
  // The interlaced file is written straight from the RGBA gradient, so its seven-pass decode must
  // match byte for byte.
  EXPECT_EQ(interlaced->rgba, gradient);
}

TEST_F(ImageFiles, BadFilesGiveNoHandle) {
  ASSERT_TRUE(WritePng(dir + "/good.png", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 128)));
  ASSERT_TRUE(WriteJpeg(dir + "/good.jpg", 64, 64, Gradient(64, 64)));
  const std::vector<uint8_t> png = ReadBytes(dir + "/good.png");
  const std::vector<uint8_t> jpg = ReadBytes(dir + "/good.jpg");
  std::vector<uint8_t> corrupt = png;
  // Offset 16 is just past the 8-byte signature and the first chunk's length and type. From there
  // on, the header and every later chunk become patterned noise.
  for (size_t i = 16; i < corrupt.size(); ++i) corrupt[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint8_t> huge = png;
  huge[16] = 0x7F;  // width in the header: about two thousand million pixels
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty.png", {}},
      {"corrupt.png", corrupt},
      {"huge.png", huge},
      {"short.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {"header.png", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"short.jpg", std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 2)},
      {"text.png", {'h', 'e', 'l', 'l', 'o'}},
      {"noend.png", std::vector<uint8_t>(png.begin(), png.end() - 12)},
      {"noend.jpg", std::vector<uint8_t>(jpg.begin(), jpg.end() - 2)},
  };
  for (const auto& c : cases) {
    WriteBytes(dir + "/" + c.name, c.bytes);
    // Each of these is refused at load time: no handle is ever made for them.
    EXPECT_EQ(LoadGraph((dir + "/" + c.name).c_str()), -1) << c.name;
  }
  EXPECT_EQ(LoadGraph((dir + "/missing.png").c_str()), -1);
  EXPECT_EQ(LoadGraph(nullptr), -1);
  EXPECT_EQ(LoadGraph(""), -1);
  // The same good files do load, so each refusal above comes from its damage and not from the
  // folder or the writers.
  EXPECT_GT(LoadGraph((dir + "/good.png").c_str()), 0);
  EXPECT_GT(LoadGraph((dir + "/good.jpg").c_str()), 0);
  // Frees every handle made so far, so the next test starts with none.
  InitGraph();
}

// The file's structure is intact, so LoadGraph cannot see the damage before the decode finds it.
TEST_F(ImageFiles, DamagedPixelDataGivesAHandleThatDrawsNothing) {
  ASSERT_TRUE(WritePng(dir + "/good.png", 64, 64, Gradient(64, 64)));
  std::vector<uint8_t> bytes = ReadBytes(dir + "/good.png");
  // The `- 1` leaves out the literal's closing NUL, so only the four type letters are searched
  // for.
  const auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(idat, bytes.end());
  // Inverts the first 20 bytes of the compressed pixel data. The chunk's checksum is left as it
  // was.
  for (auto at = idat + 4; at < idat + 24; ++at) *at = static_cast<uint8_t>(~*at);
  WriteBytes(dir + "/damaged.png", bytes);

  // Captures stderr across both pixel requests and the draw, so the test can check that the
  // failure is reported once, not once per use.
  testing::internal::CaptureStderr();
  const int handle = LoadGraph((dir + "/damaged.png").c_str());
  EXPECT_EQ(kit::GetImagePixels(handle), nullptr);
  EXPECT_EQ(DrawExtendGraph(0, 0, 64, 64, handle, TRUE), -1);
  EXPECT_EQ(kit::GetImagePixels(handle), nullptr);
  const std::string errors = testing::internal::GetCapturedStderr();
  // The handle is checked only after the decode has been waited on. A damaged image still gets a
  // real handle, unlike the files in the previous test.
  EXPECT_NE(handle, -1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("damaged.png"), std::string::npos) << errors;
  // Deleting a handle whose decode failed still succeeds like any other delete.
  EXPECT_EQ(DeleteGraph(handle), 0);
  InitGraph();
}

// Many decodes at once, some freed before they can have finished: each handle still gets its own
// file's pixels, and nothing freed is touched afterwards (the sanitizer builds check that).
TEST_F(ImageFiles, ImagesFreedWhileDecodingAndTheRestDecodeTheirOwnFiles) {
  constexpr int kFiles = 6;
  for (int i = 0; i < kFiles; ++i) {
    std::vector<uint8_t> rgba = Gradient(512, 512);
    // Writes the file's own number into its first byte, so a handle that received another file's
    // pixels shows it.
    rgba[0] = static_cast<uint8_t>(i);
    ASSERT_TRUE(WritePng(dir + "/" + std::to_string(i) + ".png", 512, 512, rgba));
  }
  auto loadAll = [&](std::vector<int>& handles) {
    for (int i = 0; i < kFiles; ++i) handles.push_back(LoadGraph((dir + "/" + std::to_string(i) + ".png").c_str()));
  };
  std::vector<int> dropped;
  loadAll(dropped);
  // Deletes handles 0, 2 and 4 straight after asking for them, while their decodes may still be
  // running.
  for (int i = 0; i < kFiles; i += 2) EXPECT_EQ(DeleteGraph(dropped[static_cast<size_t>(i)]), 0);
  std::vector<int> kept;
  loadAll(kept);
  // Adds six more handles to `dropped`, so InitGraph below frees twelve live or deleted handles
  // mid-decode, along with the kept ones.
  loadAll(dropped);
  InitGraph();
  // A deleted handle and one freed by InitGraph both answer null from then on.
  for (int handle : dropped) EXPECT_EQ(kit::GetImagePixels(handle), nullptr);

  kept.clear();
  dropped.clear();
  loadAll(kept);
  loadAll(dropped);
  // Deletes the even handles of the second batch while every file's decode may still be in flight.
  // The kept handles must be unaffected.
  for (int i = 0; i < kFiles; i += 2) EXPECT_EQ(DeleteGraph(dropped[static_cast<size_t>(i)]), 0);
  for (int i = 0; i < kFiles; ++i) {
    const auto pixels = kit::GetImagePixels(kept[static_cast<size_t>(i)]);
    ASSERT_NE(pixels, nullptr) << i;
    EXPECT_EQ(pixels->rgba[0], i);
    EXPECT_EQ(pixels->width, 512);
  }
  InitGraph();
}

// Each row pairs a file on disk with the name the game asks for. The name may differ in letter
// case and use backslashes or forward slashes, but its spaces, symbols and UTF-8 letters must
// match.
TEST_F(ImageFiles, FindsNamesAsTheGameWritesThem) {
  const struct {
    const char* onDisk;
    const char* asNamed;
  } cases[] = {
      {"Graph/FINISH!.png", "\\Graph\\FINISH!.png"},
      {"Graph/YOU WIN.png", "\\graph\\you win.PNG"},
      {"Graph/ft86_light.png", "\\Graph\\FT86_light.png"},
      {"Graph/a~b.png", "\\GRAPH\\A~B.png"},
      {"Graph/日本語.png", "\\Graph\\日本語.png"},
      {"Graph/sub dir/x.png", "/graph/SUB DIR/X.png"},
  };
  std::filesystem::create_directories(dir + "/Graph/sub dir");
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePng(dir + "/" + c.onDisk, 1, 1, {1, 2, 3, 4})) << c.onDisk;
    const int handle = LoadGraph((dir + c.asNamed).c_str());
    EXPECT_GT(handle, 0) << c.asNamed;
    auto pixels = kit::GetImagePixels(handle);
    ASSERT_NE(pixels, nullptr) << c.asNamed;
    EXPECT_EQ(pixels->rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
  }
  // Two spaces do not match the file's one space: only letter case and separators may differ.
  EXPECT_EQ(LoadGraph((dir + "\\Graph\\YOU  WIN.png").c_str()), -1);
  // A path naming a folder gives no handle.
  EXPECT_EQ(LoadGraph((dir + "\\Graph").c_str()), -1);
  InitGraph();
}

TEST_F(ImageFiles, HandlesAreNeverReusedAndStaleOnesAreIgnored) {
  const std::string file = dir + "/a.png";
  ASSERT_TRUE(WritePng(file, 2, 2, Gradient(2, 2)));
  const int first = LoadGraph(file.c_str());
  const int second = LoadGraph(file.c_str());
  ASSERT_GT(first, 0);
  EXPECT_NE(first, second);
  // The first delete succeeds and the second returns -1. Neither 0 nor -1 is ever a handle.
  EXPECT_EQ(DeleteGraph(first), 0);
  EXPECT_EQ(DeleteGraph(first), -1);
  EXPECT_EQ(kit::GetImagePixels(first), nullptr);
  EXPECT_EQ(DeleteGraph(0), -1);
  EXPECT_EQ(DeleteGraph(-1), -1);
  // A new load after a delete gets a number never handed out before.
  const int third = LoadGraph(file.c_str());
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);

  // A texture taken from an image outlives the bulk free.
  std::shared_ptr<const kit::ImagePixels> kept = kit::GetImagePixels(second);
  InitGraph();
  // After InitGraph, every handle is gone, but `kept` still owns the pixels it took, so they
  // remain readable.
  EXPECT_EQ(kit::GetImagePixels(second), nullptr);
  EXPECT_EQ(kit::GetImagePixels(third), nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->rgba, Gradient(2, 2));
}

// Counts only alpha above 128, so faint edge shading alone does not pass for a drawn character.
bool HasInk(const kit::TextBitmap& bitmap) {
  return std::any_of(bitmap.alpha.begin(), bitmap.alpha.end(), [](uint8_t a) { return a > 128; });
}

TEST(RasterizeText, ShowsEveryCharacterOfTheGameTexts) {
  const char* texts[] = {"セーブしました", "＋%02d'%02d'%03d", "－", "総勝利数", "★☆", "X = 進む",
                         "選択できるボディカラーが増えました。", "↑↓←→、", "VEW CHANGEでBGM変更",
                         "特定車種のチューンドモデルが選べるようになりました。", "COMカーのレベルが上がりました。"};
  for (const char* text : texts) {
    std::string utf8 = text;
    size_t i = 0;
    // Splits the UTF-8 text into characters. Each character is a lead byte plus the continuation
    // bytes after it, which have the bit pattern 10xxxxxx. A three-byte character therefore ends
    // with len = 3.
    while (i < utf8.size()) {
      size_t len = 1;
      while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80) ++len;
      const std::string one = utf8.substr(i, len);
      i += len;
      // A space draws no ink, so it is not checked.
      if (one == " ") continue;
      EXPECT_TRUE(HasInk(kit::RasterizeText(one, 24, false))) << "no glyph for " << one;
    }
  }
}

TEST(RasterizeText, LaysOutALineFromTheTopLeft) {
  const kit::TextBitmap one = kit::RasterizeText("総", 40, false);
  const kit::TextBitmap line = kit::RasterizeText("総勝利数", 40, false);
  const kit::TextBitmap bold = kit::RasterizeText("総勝利数", 40, true);
  // A single full-width character at size 40 must be 40 to 48 pixels tall and about 40 wide.
  EXPECT_GE(one.height, 40);
  EXPECT_LE(one.height, 48);
  EXPECT_NEAR(one.width, 40, 2);
  // Four characters in a line are about four times as wide as one, within 4 pixels.
  EXPECT_NEAR(line.width, 4 * one.width, 4);
  // One alpha byte per pixel, width times height bytes in all.
  EXPECT_EQ(line.alpha.size(), static_cast<size_t>(line.width) * line.height);
  auto ink = [](const kit::TextBitmap& b) {
    int sum = 0;
    for (uint8_t a : b.alpha) sum += a;
    return sum;
  };
  // Bold must add more than a tenth to the summed alpha.
  EXPECT_GT(ink(bold), ink(line) * 11 / 10);
  // Empty text, or a size of 0, gives an empty bitmap instead of failing.
  EXPECT_TRUE(kit::RasterizeText("", 16, false).alpha.empty());
  EXPECT_TRUE(kit::RasterizeText("abc", 0, false).alpha.empty());
  // Bytes that are not valid UTF-8 do not stop the rest: "ok" must still draw.
  EXPECT_TRUE(HasInk(kit::RasterizeText("\xff\xfe ok", 16, false)));
}

// All sizes share one open face: each size renders at its own size and the same way every time,
// whichever size was used before it.
TEST(RasterizeText, EachSizeRendersTheSameWhicheverSizeCameBefore) {
  // The sizes are out of order, so the face switches both up and down between renders.
  const int sizes[] = {40, 12, 24, 16};
  std::vector<kit::TextBitmap> first;
  for (int size : sizes) {
    first.push_back(kit::RasterizeText("総勝A", size, false));
    EXPECT_GE(first.back().height, size);
    // The height may exceed the size by a fifth plus 2 pixels: up to 50 for size 40, and up to 16
    // for size 12.
    EXPECT_LE(first.back().height, size * 6 / 5 + 2);
  }
  // Going back in reverse order, most sizes now follow a different size than before (12 after 24
  // instead of after 40). Each result must still equal its first render exactly.
  for (int i = 3; i >= 0; --i) {
    const kit::TextBitmap again = kit::RasterizeText("総勝A", sizes[i], false);
    EXPECT_EQ(again.width, first[static_cast<size_t>(i)].width) << "size " << sizes[i];
    EXPECT_EQ(again.height, first[static_cast<size_t>(i)].height) << "size " << sizes[i];
    EXPECT_EQ(again.alpha, first[static_cast<size_t>(i)].alpha) << "size " << sizes[i];
  }
}

}  // namespace
