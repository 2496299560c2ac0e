// The headless back end's record of draws and view changes, which later tests read as a screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/core/draw/draw_state.h"
#include "kit/core/image/images.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"

namespace {

// Each test resets the headless back end and starts the kit again, then empties the record so the
// calls made during start-up are not counted.
class DrawRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    HeadlessClearCalls();
  }
  void TearDown() override { DxLib_End(); }

  // Needs at least one call recorded since the last clear.
  const kit::KitCall& Last() const { return HeadlessCalls().back(); }
};

TEST_F(DrawRecordTest, TextIsFormattedLikePrintfAndRecordedWithItsFontAndColour) {
  const int font = CreateFontToHandle(nullptr, 24, 6, DX_FONTTYPE_EDGE);
  ASSERT_GT(font, 0);
  EXPECT_EQ(Last().op, "CreateFontToHandle");
  // The full-width plus in the format checks that multibyte text passes through formatting
  // unchanged. i[0] and i[1] hold the position, i[2] the font's size of 24, and i[3] its edge.
  EXPECT_EQ(DrawFormatStringToHandle(10, 20, GetColor(255, 0, 0), font, "＋%02d'%02d'%03d", 1, 2, 3), 0);
  EXPECT_EQ(Last().op, "DrawFormatStringToHandle");
  EXPECT_EQ(Last().text, "＋01'02'003");
  EXPECT_EQ(Last().handle, font);
  EXPECT_EQ(Last().i[0], 10);
  EXPECT_EQ(Last().i[1], 20);
  EXPECT_EQ(Last().i[2], 24);
  EXPECT_EQ(Last().i[3], 1);  // the default edge
  // The colour is stored packed as 0xRRGGBB, so GetColor(255, 0, 0) becomes 0xFF0000.
  EXPECT_EQ(Last().colour, 0xFF0000u);

  // Longer than any small buffer.
  const std::string longText(1000, 'x');
  DrawFormatString(0, 0, 0, "%s%d", longText.c_str(), 7);
  EXPECT_EQ(Last().text, longText + "7");
  // Drawing without a font handle uses the default size of 16.
  EXPECT_EQ(Last().i[2], 16);

  EXPECT_EQ(InitFontToHandle(), 0);
  // InitFontToHandle discards the font made above, so drawing with its handle now fails. A size of
  // 0 is refused outright.
  EXPECT_EQ(DrawFormatStringToHandle(0, 0, 0, font, "gone"), -1);
  EXPECT_EQ(CreateFontToHandle(nullptr, 0, 6), -1);
  // -1 asks for the default size.
  DrawFormatStringToHandle(0, 0, 0, CreateFontToHandle(nullptr, -1, -1, DX_FONTTYPE_EDGE), "x");
  EXPECT_EQ(Last().i[2], 16);
}

TEST_F(DrawRecordTest, ShapesAndImagesAreRecordedWithTheirArguments) {
  const std::string dir = MakeTempDir();
  // The pixel bytes are given in RGBA order, four per pixel.
  ASSERT_TRUE(WritePng(dir + "/a.png", 1, 1, {1, 2, 3, 255}));
  const int image = LoadGraph((dir + "/a.png").c_str());
  // Loading is recorded too, so the record is cleared again to make the five draws indices 0 to 4.
  HeadlessClearCalls();
  DrawExtendGraph(1, 2, 3, 4, image, TRUE);
  DrawBox(5, 6, 7, 8, GetColor(1, 2, 3), FALSE);
  DrawTriangle(1, 2, 3, 4, 5, 6, GetColor(9, 9, 9), TRUE);
  DrawCircle(100, 200, 8, GetColor(0, 255, 0), TRUE);
  DrawLine(1, 1, 9, 9, GetColor(255, 0, 0), 1);
  const auto& calls = HeadlessCalls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, "DrawExtendGraph");
  EXPECT_EQ(calls[0].handle, image);
  EXPECT_EQ(calls[0].i[4], TRUE);
  EXPECT_EQ(calls[1].op, "DrawBox");
  EXPECT_EQ(calls[1].colour, 0x010203u);
  EXPECT_EQ(calls[1].i[4], FALSE);
  // i[5] holds DrawTriangle's sixth int argument, the third corner's y of 6.
  EXPECT_EQ(calls[2].i[5], 6);
  EXPECT_EQ(calls[3].op, "DrawCircle");
  EXPECT_EQ(calls[3].i[2], 8);
  EXPECT_EQ(calls[4].op, "DrawLine");
  EXPECT_EQ(DrawExtendGraph(0, 0, 1, 1, image + 1000, TRUE), -1);
}

TEST_F(DrawRecordTest, ViewStatePersistsUntilChangedAndTheLightIsNormalised) {
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  // A direction of (0, -4, 0) is stored normalised as (0, -1, 0).
  SetLightDirection(VGet(0, -4, 0));
  SetFogEnable(TRUE);
  // Fog colour parts are limited to 0..255 and stored as 0..1, so 300 becomes 1 and -5 becomes 0.
  SetFogColor(300, -5, 128);
  SetFogStartEnd(2000.0f, 15000.0f);
  // Two flips show that the view state is kept from one frame to the next.
  ScreenFlip();
  ScreenFlip();
  const kit::DrawState& s = kit::CurrentDrawState();
  EXPECT_TRUE(s.bilinear);
  EXPECT_FLOAT_EQ(s.lightDirection.y, -1.0f);
  EXPECT_TRUE(s.fogEnabled);
  EXPECT_FLOAT_EQ(s.fogColour[0], 1.0f);
  EXPECT_FLOAT_EQ(s.fogColour[1], 0.0f);
  EXPECT_FLOAT_EQ(s.fogEnd, 15000.0f);
  // A zero direction leaves the light as it was.
  EXPECT_EQ(SetLightDirection(VGet(0, 0, 0)), -1);
  EXPECT_FLOAT_EQ(kit::CurrentDrawState().lightDirection.y, -1.0f);
  // An unknown draw mode is refused and leaves bilinear drawing on.
  EXPECT_EQ(SetDrawMode(7), -1);
  EXPECT_TRUE(kit::CurrentDrawState().bilinear);

  // A new start of the kit starts from the defaults again.
  DxLib_End();
  // Ending and starting the kit again brings back the default view state.
  ASSERT_EQ(DxLib_Init(), 0);
  EXPECT_FALSE(kit::CurrentDrawState().bilinear);
  EXPECT_FALSE(kit::CurrentDrawState().fogEnabled);
}

TEST_F(DrawRecordTest, BillboardsAreRecordedWithTheirPlacement) {
  const std::string dir = MakeTempDir();
  ASSERT_TRUE(WritePng(dir + "/smoke.png", 1, 1, {255, 255, 255, 128}));
  const int smoke = LoadGraph((dir + "/smoke.png").c_str());
  HeadlessClearCalls();
  EXPECT_EQ(DrawBillboard3D(VGet(1, 2, 3), 0.5f, 0.5f, 0.0f, 0.0f, smoke, TRUE), 0);
  EXPECT_EQ(Last().op, "DrawBillboard3D");
  EXPECT_FLOAT_EQ(Last().f[2], 3.0f);
  EXPECT_FLOAT_EQ(Last().f[5], 0.0f);
  EXPECT_EQ(Last().i[0], TRUE);
  // A handle of -1 is refused and the call returns -1.
  EXPECT_EQ(DrawBillboard3D(VGet(0, 0, 0), 0.5f, 0.5f, 1.0f, 0.0f, -1, TRUE), -1);
}

// The first draw of a picture hands its colour pixels to the renderer, as in the game; the image
// keeps its size, and later draws of it still go through and are recorded.
TEST_F(DrawRecordTest, TheFirstDrawHandsAPicturesColourPixelsToTheRenderer) {
  const std::string dir = MakeTempDir();
  ASSERT_TRUE(WritePng(dir + "/a.png", 2, 1, {1, 2, 3, 255, 4, 5, 6, 128}));
  struct Case {
    const char* op;
    int (*draw)(int image);
  };
  const Case cases[] = {
      {"DrawExtendGraph", [](int image) { return DrawExtendGraph(0, 0, 20, 10, image, TRUE); }},
      {"DrawBillboard3D",
       [](int image) { return DrawBillboard3D(VGet(0, 0, 100), 0.5f, 0.5f, 10.0f, 0.0f, image, TRUE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    const int image = LoadGraph((dir + "/a.png").c_str());
    // The test holds its own pointer to the pixels so it can see them emptied after the renderer
    // takes them.
    const std::shared_ptr<const kit::ImagePixels> pixels = kit::GetImagePixels(image);
    ASSERT_NE(pixels, nullptr);
    // The picture is 2 by 1 pixels of RGBA, so it has 8 bytes.
    EXPECT_EQ(pixels->rgba.size(), 8u);
    for (int frame = 0; frame < 2; ++frame) {
      ClearDrawScreen();
      HeadlessClearCalls();
      EXPECT_EQ(c.draw(image), 0);
      EXPECT_EQ(Last().op, c.op);
      EXPECT_EQ(Last().handle, image);
      EXPECT_EQ(ScreenFlip(), 0);
      // After the first flip the colour bytes are gone but the size remains. On the second pass
      // the draw is still accepted and recorded with no pixels left.
      EXPECT_TRUE(pixels->rgba.empty());
      EXPECT_EQ(pixels->width, 2);
      EXPECT_EQ(pixels->height, 1);
    }
    EXPECT_EQ(DeleteGraph(image), 0);
  }
}

}  // namespace
