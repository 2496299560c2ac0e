// The real renderer under SDL's off-screen video driver: what lands on which pixels.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/core/image/images.h"
#include "kit/core/seams/render.h"
#include "kit/kit.h"
#include "kit/sdl/gl_renderer.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"

namespace {

struct Rgb {
  int r, g, b;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    ChangeWindowMode(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    SetDrawScreen(DX_SCREEN_BACK);
    ClearDrawScreen();
  }
  void TearDown() override { DxLib_End(); }

  // An image file of width x height pixels from 0xRRGGBBAA values, loaded.
  int Image(int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> rgba;
    for (uint32_t p : pixels) rgba.insert(rgba.end(), {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    const std::string path = dir_ + "/image" + std::to_string(images_++) + ".png";
    EXPECT_TRUE(WritePng(path, width, height, rgba));
    return LoadGraph(path.c_str());
  }

  void Read() { ASSERT_TRUE(kit::render::ReadBackBuffer(screen_)); }
  Rgb At(int x, int y) const {
    const uint8_t* p = &screen_[(static_cast<size_t>(y) * 640 + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  bool Lit(int x, int y) const {
    const Rgb c = At(x, y);
    return c.r + c.g + c.b > 0;
  }
  // The bounding box of the pixels that are not black; false when there is none.
  bool InkBox(int& left, int& top, int& right, int& bottom) const {
    left = 640, top = 480, right = -1, bottom = -1;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (!Lit(x, y)) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    return right >= 0;
  }

  std::string dir_;
  int images_ = 0;
  std::vector<uint8_t> screen_;
};

void ExpectColour(Rgb c, int r, int g, int b, int tolerance = 2) {
  EXPECT_NEAR(c.r, r, tolerance);
  EXPECT_NEAR(c.g, g, tolerance);
  EXPECT_NEAR(c.b, b, tolerance);
}

TEST_F(RenderTest, StretchedImageCoversExactlyItsRectangle) {
  // Red, green / blue, white quarters.
  const int image = Image(2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
  SetDrawMode(DX_DRAWMODE_NEAREST);
  ASSERT_EQ(DrawExtendGraph(100, 50, 300, 250, image, FALSE), 0);
  Read();
  ExpectColour(At(100, 50), 255, 0, 0);
  ExpectColour(At(199, 149), 255, 0, 0);
  ExpectColour(At(200, 50), 0, 255, 0);
  ExpectColour(At(299, 50), 0, 255, 0);
  ExpectColour(At(100, 249), 0, 0, 255);
  ExpectColour(At(299, 249), 255, 255, 255);
  for (auto [x, y] : {std::pair{99, 50}, {300, 50}, {100, 49}, {100, 250}, {300, 250}}) {
    EXPECT_FALSE(Lit(x, y)) << x << "," << y;
  }
}

TEST_F(RenderTest, NearestKeepsTexelsWhereBilinearBlendsThem) {
  const int image = Image(2, 1, {0x000000FF, 0xFFFFFFFF});
  SetDrawMode(DX_DRAWMODE_NEAREST);
  DrawExtendGraph(0, 0, 200, 10, image, FALSE);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawExtendGraph(0, 20, 200, 30, image, FALSE);
  Read();
  for (int x : {60, 90, 110, 140}) {
    const int nearest = At(x, 5).r;
    EXPECT_TRUE(nearest == 0 || nearest == 255) << x;
  }
  EXPECT_GT(At(90, 25).r, 40);
  EXPECT_LT(At(90, 25).r, 128);
  EXPECT_GT(At(110, 25).r, 128);
  EXPECT_LT(At(110, 25).r, 215);
}

TEST_F(RenderTest, TransparencyBlendsOnlyWhenAsked) {
  const int image = Image(1, 1, {0xFFFFFF80});
  DrawBox(0, 0, 640, 480, GetColor(0, 0, 200), TRUE);
  DrawExtendGraph(10, 10, 20, 20, image, TRUE);
  DrawExtendGraph(30, 10, 40, 20, image, FALSE);
  Read();
  ExpectColour(At(15, 15), 128, 128, 227, 3);
  ExpectColour(At(35, 15), 255, 255, 255);
}

// Freeing every image lets go of their pictures at once, even of those the last shown frame drew;
// the next frame is still drawn as it is, here empty.
TEST_F(RenderTest, InitGraphLetsGoOfThePicturesOfTheShownFrame) {
  const int image = Image(1, 1, {0xFF0000FF});
  const std::weak_ptr<const kit::ImagePixels> pixels = kit::GetImagePixels(image);
  ASSERT_FALSE(pixels.expired());
  DrawExtendGraph(0, 0, 100, 100, image, FALSE);
  ASSERT_EQ(ScreenFlip(), 0);
  Read();
  ExpectColour(At(50, 50), 255, 0, 0);
  InitGraph();
  EXPECT_TRUE(pixels.expired());
  ClearDrawScreen();
  ASSERT_EQ(ScreenFlip(), 0);
  Read();
  ExpectColour(At(50, 50), 0, 0, 0);
}

TEST_F(RenderTest, ShapesLandOnTheirPixels) {
  DrawBox(10, 10, 20, 30, GetColor(255, 0, 0), TRUE);
  DrawBox(40, 10, 60, 30, GetColor(0, 255, 0), FALSE);
  DrawLine(100, 100, 200, 100, GetColor(0, 0, 255), 1);
  DrawCircle(400, 300, 20, GetColor(255, 255, 0), TRUE);
  DrawTriangle(500, 100, 600, 100, 500, 200, GetColor(255, 0, 255), TRUE);
  Read();
  ExpectColour(At(10, 10), 255, 0, 0);
  ExpectColour(At(19, 29), 255, 0, 0);
  EXPECT_FALSE(Lit(20, 29));
  EXPECT_FALSE(Lit(19, 30));
  ExpectColour(At(40, 10), 0, 255, 0);
  ExpectColour(At(59, 29), 0, 255, 0);
  EXPECT_FALSE(Lit(50, 20));
  ExpectColour(At(150, 100), 0, 0, 255);
  EXPECT_FALSE(Lit(150, 99));
  EXPECT_FALSE(Lit(150, 101));
  ExpectColour(At(400, 300), 255, 255, 0);
  ExpectColour(At(400, 281), 255, 255, 0);
  EXPECT_FALSE(Lit(400, 278));
  EXPECT_FALSE(Lit(423, 300));
  ExpectColour(At(520, 120), 255, 0, 255);
  EXPECT_FALSE(Lit(580, 180));
}

TEST_F(RenderTest, JapaneseTextDrawsItsGlyphsFromTheTopLeft) {
  ASSERT_EQ(DrawFormatString(100, 200, GetColor(255, 255, 255), "総勝利数%d", 3), 0);
  Read();
  int left, top, right, bottom;
  ASSERT_TRUE(InkBox(left, top, right, bottom));
  EXPECT_GE(left, 100);
  EXPECT_LE(left, 103);
  EXPECT_GE(top, 200);
  EXPECT_LE(top, 205);
  // Four full-width glyphs and a digit of the 16-pixel default font.
  EXPECT_GE(right, 100 + 4 * 16);
  EXPECT_LE(right, 100 + 4 * 16 + 8);
  EXPECT_LE(bottom, 200 + 20);
}

TEST_F(RenderTest, EdgedFontOutlinesInDarkAroundTheText) {
  const int font = CreateFontToHandle(nullptr, 32, 6, DX_FONTTYPE_EDGE);
  ASSERT_GT(font, 0);
  DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), TRUE);
  DrawFormatStringToHandle(100, 100, GetColor(255, 255, 255), font, "セーブしました");
  Read();
  int white = 0, dark = 0;
  for (int y = 95; y < 140; ++y) {
    for (int x = 95; x < 340; ++x) {
      const Rgb c = At(x, y);
      white += c.r > 200 && c.b > 200;
      dark += c.r < 30 && c.b < 60;
    }
  }
  EXPECT_GT(white, 200);
  EXPECT_GT(dark, 200);
  EXPECT_EQ(DrawFormatStringToHandle(0, 0, 0, 12345, "x"), -1);
}

// Text lights its pixels in the colour it is drawn in: strongly red and strongly blue text, in the
// default font and in an edged one, keeps each channel where it was asked for.
TEST_F(RenderTest, TextIsDrawnInItsColour) {
  struct Case {
    const char* name;
    int r, g, b;
    bool edged;
  };
  const Case cases[] = {
      {"red, default font", 255, 40, 0, false},
      {"blue, default font", 0, 40, 255, false},
      {"red, edged font", 255, 40, 0, true},
      {"blue, edged font", 0, 40, 255, true},
  };
  const int font = CreateFontToHandle(nullptr, 32, 6, DX_FONTTYPE_EDGE);
  ASSERT_GT(font, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawScreen();
    const unsigned colour = GetColor(c.r, c.g, c.b);
    if (c.edged) {
      DrawFormatStringToHandle(100, 100, colour, font, "TIME 残り%d", 9);
    } else {
      DrawFormatString(100, 100, colour, "TIME 残り%d", 9);
    }
    Read();
    const bool red = c.r > c.b;
    int solid = 0, stray = 0;
    for (int y = 90; y < 150; ++y) {
      for (int x = 90; x < 400; ++x) {
        const Rgb p = At(x, y);
        const int asked = red ? p.r : p.b;
        const int other = red ? p.b : p.r;
        // Where the glyphs are solid the colour shows whole; at their soft edges it only fades.
        if (asked > 240) {
          ++solid;
          EXPECT_NEAR(p.g, c.g, 3) << x << "," << y;
        }
        stray += other > 8 || p.g > asked;
      }
    }
    EXPECT_GT(solid, 40);
    EXPECT_EQ(stray, 0);
  }
}

class ViewTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    white_ = Image(1, 1, {0xFFFFFFFF});
    SetCameraNearFar(1.0f, 1000.0f);
    SetCameraPositionAndTarget_UpVecY(VGet(0, 0, 0), VGet(0, 0, 1));
  }
  int white_ = -1;
};

TEST_F(ViewTest, TheWorldIsLeftHandedWithYUp) {
  DrawBillboard3D(VGet(30, 0, 100), 0.5f, 0.5f, 10, 0, white_, TRUE);
  Read();
  int left, top, right, bottom;
  ASSERT_TRUE(InkBox(left, top, right, bottom));
  EXPECT_GT(left, 320);
  EXPECT_LT(top, 240);
  EXPECT_GT(bottom, 240);

  ClearDrawScreen();
  DrawBillboard3D(VGet(0, 30, 100), 0.5f, 0.5f, 10, 0, white_, TRUE);
  Read();
  ASSERT_TRUE(InkBox(left, top, right, bottom));
  EXPECT_LT(bottom, 240);

  // Turned by MGetRotY to the right, the point ahead is drawn right of centre.
  ClearDrawScreen();
  DrawBillboard3D(VTransform(VGet(0, 0, 100), MGetRotY(0.3f)), 0.5f, 0.5f, 10, 0, white_, TRUE);
  Read();
  ASSERT_TRUE(InkBox(left, top, right, bottom));
  EXPECT_GT(left, 320);
}

TEST_F(ViewTest, SixtyDegreeFieldOfViewSpansTheScreenHeight) {
  // At distance d the screen's half height is d * tan(30 degrees).
  const float d = 100.0f, half = d * std::tan(3.14159265f / 6);
  DrawBillboard3D(VGet(0, half * 0.5f, d), 0.5f, 0.5f, 2, 0, white_, TRUE);
  Read();
  int left, top, right, bottom;
  ASSERT_TRUE(InkBox(left, top, right, bottom));
  EXPECT_NEAR((top + bottom) / 2.0, 120.0, 3.0);
}

TEST_F(ViewTest, LinearFogReachesItsColourAtTheEnd) {
  SetFogEnable(TRUE);
  SetFogColor(255, 0, 0);
  SetFogStartEnd(100.0f, 300.0f);
  DrawBillboard3D(VGet(-20, 0, 50), 0.5f, 0.5f, 10, 0, white_, TRUE);
  DrawBillboard3D(VGet(0, 0, 200), 0.5f, 0.5f, 20, 0, white_, TRUE);
  DrawBillboard3D(VGet(60, 0, 400), 0.5f, 0.5f, 40, 0, white_, TRUE);
  Read();
  ExpectColour(At(320 - 20 * 416 / 50 / 1, 240), 255, 255, 255, 3);
  ExpectColour(At(320, 240), 255, 128, 128, 4);
  ExpectColour(At(320 + 60 * 416 / 400, 240), 255, 0, 0, 3);
  SetFogEnable(FALSE);
}

TEST_F(ViewTest, EachBillboardUsesTheViewInForceWhenItWasDrawn) {
  SetFogEnable(TRUE);
  SetFogColor(0, 0, 255);
  SetFogStartEnd(10.0f, 20.0f);
  DrawBillboard3D(VGet(-20, 0, 100), 0.5f, 0.5f, 10, 0, white_, TRUE);
  SetFogEnable(FALSE);
  DrawBillboard3D(VGet(20, 0, 100), 0.5f, 0.5f, 10, 0, white_, TRUE);
  Read();
  ExpectColour(At(320 - 20 * 416 / 100, 240), 0, 0, 255);
  ExpectColour(At(320 + 20 * 416 / 100, 240), 255, 255, 255);
}

TEST_F(ViewTest, ClippingDropsWhatLiesBeyondTheFarPlane) {
  SetCameraNearFar(1.0f, 150.0f);
  DrawBillboard3D(VGet(0, 0, 200), 0.5f, 0.5f, 20, 0, white_, TRUE);
  Read();
  int left, top, right, bottom;
  EXPECT_FALSE(InkBox(left, top, right, bottom));
}

// A 40-unit square facing the camera at z = 100, made of material 0 with the given texture.
std::string Wall(const std::string& texture, float z) {
  const float h = 20;
  mqotest::MqoText doc;
  doc.Material("\"wall\" col(1 1 1 1) dif(1.0) amb(0.0) emi(0.0) tex(\"" + texture + "\")");
  doc.Object("wall", {{-h, h, z}, {h, h, z}, {h, -h, z}, {-h, -h, z}},
             {"4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)"});
  return doc.Text();
}

TEST_F(ViewTest, TexturedModelShowsItsTextureLitFromTheFront) {
  std::vector<uint8_t> red(4 * 4 * 4);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  ASSERT_TRUE(WritePng(dir_ + "/red.png", 4, 4, red));
  const std::string path = mqotest::WriteFile(dir_ + "/wall.mqo", Wall("red.png", 100));
  const int model = MV1LoadModel(path.c_str());
  ASSERT_GT(model, 0);
  SetLightEnable(TRUE);
  SetLightDirection(VGet(0, 0, 1));
  MV1DrawModel(model);
  Read();
  const Rgb lit = At(320, 240);
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(lit.g, 10);
  int left, top, right, bottom;
  ASSERT_TRUE(InkBox(left, top, right, bottom));
  // 40 units at distance 100: 40 / (2 * 100 * tan 30) of the 480-pixel height.
  EXPECT_NEAR(bottom - top + 1, 166, 3);

  // Light from behind the wall leaves its front in the ambient share only.
  ClearDrawScreen();
  SetLightDirection(VGet(0, 0, -1));
  MV1DrawModel(model);
  Read();
  EXPECT_LT(At(320, 240).r, lit.r);
  EXPECT_GT(At(320, 240).r, 20);
  MV1DeleteModel(model);
}

// Once drawn, an image's colour pixels live in the renderer alone; it keeps drawing the same in
// later frames, as a billboard shaped by its kept size, and as a model's texture after every image
// handle is freed.
TEST_F(ViewTest, AnImageDrawsTheSameAfterTheRendererTookItsPixels) {
  const int image = Image(2, 1, {0xFF0000FF, 0x0000FFFF});
  const int model = MV1LoadModel(mqotest::WriteFile(dir_ + "/wall.mqo", Wall("missing.png", 100)).c_str());
  ASSERT_GT(model, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  SetLightEnable(FALSE);
  DrawExtendGraph(0, 0, 100, 50, image, FALSE);
  ASSERT_EQ(ScreenFlip(), 0);
  const std::shared_ptr<const kit::ImagePixels> pixels = kit::GetImagePixels(image);
  ASSERT_NE(pixels, nullptr);
  EXPECT_TRUE(pixels->rgba.empty());
  EXPECT_EQ(pixels->width, 2);
  EXPECT_EQ(pixels->height, 1);

  ClearDrawScreen();
  DrawExtendGraph(0, 0, 100, 50, image, FALSE);
  // 20 units wide at distance 100, so 10 high.
  const int x = 320 + 40 * 416 / 100;
  DrawBillboard3D(VGet(40, 0, 100), 0.5f, 0.5f, 20, 0, image, FALSE);
  Read();
  ExpectColour(At(25, 25), 255, 0, 0);
  ExpectColour(At(75, 25), 0, 0, 255);
  ExpectColour(At(x - 20, 240), 255, 0, 0);
  ExpectColour(At(x + 20, 240), 0, 0, 255);
  ExpectColour(At(x + 10, 240 - 5 * 416 / 100 + 3), 0, 0, 255);
  ExpectColour(At(x + 10, 240 - 5 * 416 / 100 - 3), 0, 0, 0);

  ASSERT_EQ(MV1SetTextureGraphHandle(model, 0, image, FALSE), 0);
  InitGraph();
  ClearDrawScreen();
  MV1DrawModel(model);
  Read();
  ExpectColour(At(320 - 40, 240), 255, 0, 0);
  ExpectColour(At(320 + 40, 240), 0, 0, 255);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  SetLightEnable(TRUE);
  MV1DeleteModel(model);
}

TEST_F(ViewTest, WithTheLightOffAnEmissiveSurfaceKeepsItsColour) {
  mqotest::MqoText doc;
  doc.Material("\"sky\" col(0.2 0.4 1 1) dif(0.0) amb(0.0) emi(1.0)");
  doc.Object("sky", {{-20, 20, 100}, {20, 20, 100}, {20, -20, 100}, {-20, -20, 100}}, {"4 V(0 1 2 3) M(0)"});
  const int model = MV1LoadModel(mqotest::WriteFile(dir_ + "/sky.mqo", doc.Text()).c_str());
  ASSERT_GT(model, 0);
  SetLightEnable(FALSE);
  MV1DrawModel(model);
  Read();
  ExpectColour(At(320, 240), 51, 102, 255, 2);
  SetLightEnable(TRUE);
  MV1DeleteModel(model);
}

TEST_F(ViewTest, SmokeBillboardVeilsWhatIsBehindItButNotWhatIsInFront) {
  std::vector<uint8_t> green(4, 0);
  green[1] = 255, green[3] = 255;
  ASSERT_TRUE(WritePng(dir_ + "/green.png", 1, 1, green));
  const int model = MV1LoadModel(mqotest::WriteFile(dir_ + "/wall.mqo", Wall("green.png", 100)).c_str());
  ASSERT_GT(model, 0);
  SetLightEnable(FALSE);
  const int smoke = Image(1, 1, {0xFFFFFF80});
  MV1DrawModel(model);
  DrawBillboard3D(VGet(-5, 0, 50), 0.5f, 0.5f, 4, 0, smoke, TRUE);
  DrawBillboard3D(VGet(5, 0, 150), 0.5f, 0.5f, 12, 0, smoke, TRUE);
  // Two puffs overlapping in front: both show, neither cuts the other out.
  DrawBillboard3D(VGet(0, 10, 60), 0.5f, 0.5f, 4, 0, smoke, TRUE);
  DrawBillboard3D(VGet(0, 10, 59), 0.5f, 0.5f, 4, 0, smoke, TRUE);
  Read();
  const int leftX = 320 - 5 * 416 / 50, rightX = 320 + 5 * 416 / 150;
  ExpectColour(At(leftX, 240), 128, 255, 128, 3);
  ExpectColour(At(rightX, 240), 0, 255, 0, 2);
  EXPECT_GT(At(320, 240 - 10 * 416 / 60).r, 180);
  SetLightEnable(TRUE);
  MV1DeleteModel(model);
}

// Transparency in a texture or a material keeps what lies behind visible, whichever is drawn
// first; a fully opaque surface hides it.
TEST_F(ViewTest, CutOutAndTranslucentSurfacesShowWhatLiesBehind) {
  std::vector<uint8_t> green(4, 0);
  green[1] = 255, green[3] = 255;
  ASSERT_TRUE(WritePng(dir_ + "/green.png", 1, 1, green));
  // Left texel cut out, right texel opaque red.
  ASSERT_TRUE(WritePng(dir_ + "/holed.png", 2, 1, {0, 0, 0, 0, 255, 0, 0, 255}));
  const int back = MV1LoadModel(mqotest::WriteFile(dir_ + "/back.mqo", Wall("green.png", 200)).c_str());
  const int holed = MV1LoadModel(mqotest::WriteFile(dir_ + "/holed.mqo", Wall("holed.png", 100)).c_str());
  mqotest::MqoText glass;
  glass.Material("\"glass\" col(1 1 1 0.5) dif(0.0) amb(0.0) emi(1.0)");
  glass.Object("glass", {{-20, 20, 100}, {20, 20, 100}, {20, -20, 100}, {-20, -20, 100}}, {"4 V(0 1 2 3) M(0)"});
  const int translucent = MV1LoadModel(mqotest::WriteFile(dir_ + "/glass.mqo", glass.Text()).c_str());
  ASSERT_GT(back, 0);
  ASSERT_GT(holed, 0);
  ASSERT_GT(translucent, 0);
  SetLightEnable(FALSE);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  const int leftX = 320 - 10 * 416 / 100, rightX = 320 + 10 * 416 / 100;
  for (bool nearFirst : {false, true}) {
    SCOPED_TRACE(nearFirst ? "near surface drawn first" : "far surface drawn first");
    ClearDrawScreen();
    if (!nearFirst) MV1DrawModel(back);
    MV1DrawModel(holed);
    if (nearFirst) MV1DrawModel(back);
    Read();
    ExpectColour(At(leftX, 240), 0, 255, 0);
    ExpectColour(At(rightX, 240), 255, 0, 0);
  }
  ClearDrawScreen();
  MV1DrawModel(back);
  MV1DrawModel(translucent);
  Read();
  ExpectColour(At(320, 240), 128, 255, 128, 3);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  SetLightEnable(TRUE);
  MV1DeleteModel(back);
  MV1DeleteModel(holed);
  MV1DeleteModel(translucent);
}

// Frame after frame the shown picture is what that frame drew: a repeated still frame, a frame
// that changes, and a still frame again after one with a model in it.
TEST_F(ViewTest, EachShownFrameIsWhatItDrew) {
  const int model = MV1LoadModel(mqotest::WriteFile(dir_ + "/plain.mqo", Wall("missing.png", 100)).c_str());
  ASSERT_GT(model, 0);
  auto still = [] { DrawBox(0, 0, 100, 100, GetColor(255, 0, 0), TRUE); };
  struct Step {
    const char* name;
    std::function<void()> draw;
    Rgb corner, centre;
  };
  const Step steps[] = {
      {"still", still, {255, 0, 0}, {0, 0, 0}},
      {"still again", still, {255, 0, 0}, {0, 0, 0}},
      {"changed", [] { DrawBox(0, 0, 100, 100, GetColor(0, 255, 0), TRUE); }, {0, 255, 0}, {0, 0, 0}},
      {"with a model", [&] { still(); MV1DrawModel(model); }, {255, 0, 0}, {255, 255, 255}},
      {"still after the model", still, {255, 0, 0}, {0, 0, 0}},
      {"still once more", still, {255, 0, 0}, {0, 0, 0}},
  };
  SetLightEnable(FALSE);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ClearDrawScreen();
    step.draw();
    ASSERT_EQ(ScreenFlip(), 0);
    Read();
    ExpectColour(At(50, 50), step.corner.r, step.corner.g, step.corner.b);
    ExpectColour(At(320, 240), step.centre.r, step.centre.g, step.centre.b);
  }
  SetLightEnable(TRUE);
  MV1DeleteModel(model);
}

// Preparing drawing paths in spare time and starting a frame's drawing before its end change no
// pixel: neither the picture already shown nor any frame drawn afterwards.
TEST_F(ViewTest, WarmingUpAndEarlyDrawingChangeNoPixel) {
  std::vector<uint8_t> red(4 * 4 * 4);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  ASSERT_TRUE(WritePng(dir_ + "/red.png", 4, 4, red));
  ASSERT_TRUE(WritePng(dir_ + "/holed.png", 2, 1, {0, 0, 0, 0, 0, 0, 255, 255}));
  const int lit = MV1LoadModel(mqotest::WriteFile(dir_ + "/lit.mqo", Wall("red.png", 200)).c_str());
  const int holed = MV1LoadModel(mqotest::WriteFile(dir_ + "/holed.mqo", Wall("holed.png", 100)).c_str());
  ASSERT_GT(lit, 0);
  ASSERT_GT(holed, 0);
  const int smoke = Image(1, 1, {0xFFFFFF80});
  SetLightDirection(VGet(0.3f, -0.2f, 1));
  SetFogEnable(TRUE);
  SetFogColor(0, 0, 64);
  SetFogStartEnd(50, 300);
  // Each half of the frame is drawn whole or in two parts, with a pause for the drawing between.
  auto frame = [&](bool early) {
    ClearDrawScreen();
    DrawBox(0, 0, 120, 90, GetColor(0, 128, 0), TRUE);
    MV1DrawModel(lit);
    if (early) kit::render::Submit();
    MV1DrawModel(holed);
    DrawBillboard3D(VGet(10, 5, 60), 0.5f, 0.5f, 8, 0, smoke, TRUE);
    if (early) kit::render::Submit();
    DrawExtendGraph(300, 200, 400, 300, smoke, TRUE);
    ASSERT_EQ(ScreenFlip(), 0);
  };
  frame(false);
  Read();
  const std::vector<uint8_t> whole = screen_;
  ASSERT_NE(At(320, 240).r, 0);

  int warmed = 0;
  while (kit::render::WarmUp()) ++warmed;
  EXPECT_GT(warmed, 0);
  EXPECT_LE(warmed, 16);
  Read();
  EXPECT_TRUE(screen_ == whole) << "the shown picture changed";
  frame(false);
  Read();
  EXPECT_TRUE(screen_ == whole) << "a frame drawn after the warm-up differs";
  frame(true);
  Read();
  EXPECT_TRUE(screen_ == whole) << "a frame drawn in parts differs";
  SetFogEnable(FALSE);
  MV1DeleteModel(lit);
  MV1DeleteModel(holed);
}

TEST_F(ViewTest, TwoDimensionalDrawsAreNotHiddenByTheScene) {
  const int model = MV1LoadModel(mqotest::WriteFile(dir_ + "/plain.mqo", Wall("missing.png", 5)).c_str());
  ASSERT_GT(model, 0);
  MV1DrawModel(model);
  DrawBox(300, 220, 340, 260, GetColor(0, 0, 255), TRUE);
  Read();
  ExpectColour(At(320, 240), 0, 0, 255);
  MV1DeleteModel(model);
}

// The threads of Mesa's software renderer in this process.
int RendererThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0) ++count;
  }
  return count;
}

// The window's own back buffer at x, y from the window's top left.
Rgb WindowPixel(int x, int y) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  unsigned char p[4] = {};
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  kit::gl::BindScreen();
  return Rgb{p[0], p[1], p[2]};
}

// A still picture, left half red and right half blue, shown once more.
void ShowSplitFrame() {
  ClearDrawScreen();
  DrawBox(0, 0, 320, 480, GetColor(255, 0, 0), TRUE);
  DrawBox(320, 0, 640, 480, GetColor(0, 0, 255), TRUE);
  ASSERT_EQ(ScreenFlip(), 0);
}

// Shows the split frame often enough for the window to count as settled.
void SettleWindow() {
  for (int repeat = 0; repeat < 8; ++repeat) {
    ASSERT_EQ(ProcessMessage(), 0);
    ShowSplitFrame();
  }
}

// Stands for damage to the window's back buffer: a green fill.
void DamageWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  kit::gl::BindScreen();
}

// The window was uncovered: what the next ProcessMessage finds.
void PushExposed(SDL_Window* window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = SDL_GetWindowID(window);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

// A still picture is scaled into the window again only when the window changed: a repeated frame
// leaves the window's back buffer as it is, while after a size change or any window event (which
// may have damaged it) it is letterboxed whole at the window's size.
TEST_F(RenderTest, ARepeatedFrameIsLetterboxedAgainOnlyAfterTheWindowChanged) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  struct Pixel {
    int x, y;
    Rgb colour;
  };
  const struct {
    const char* name;
    int width, height;  // 0: the size stays
    bool damaged, exposed;
    std::vector<Pixel> expected;
  } steps[] = {
      {"a smaller window", 320, 240, false, false, {{80, 120, kRed}, {240, 120, kBlue}}},
      {"nothing happened", 0, 0, true, false, {{80, 120, kGreen}, {240, 120, kGreen}}},
      {"uncovered", 0, 0, true, true, {{80, 120, kRed}, {240, 120, kBlue}}},
      {"a wider window", 480, 240, true, false,
       {{40, 120, kBlack}, {120, 120, kRed}, {360, 120, kBlue}, {440, 120, kBlack}}},
  };
  SetDrawMode(DX_DRAWMODE_NEAREST);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    SettleWindow();
    if (step.width) SDL_SetWindowSize(window, step.width, step.height);
    if (step.damaged) DamageWindow();
    if (step.exposed) PushExposed(window);
    ASSERT_EQ(ProcessMessage(), 0);
    ShowSplitFrame();
    for (const Pixel& p : step.expected) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      ExpectColour(WindowPixel(p.x, p.y), p.colour.r, p.colour.g, p.colour.b);
    }
  }
  SetDrawMode(DX_DRAWMODE_BILINEAR);
}

// The repaint after a window event lasts its whole number of frames, as a driver may take a frame
// or two to notice what changed: damage before each of them is repaired, and damage after them is
// left alone (a repeated frame is not scaled again).
TEST_F(RenderTest, EveryFrameOfTheRepaintAfterAWindowEventIsScaledWhole) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  SDL_SetWindowSize(window, 320, 240);
  SettleWindow();
  PushExposed(window);
  for (int frame = 1; frame <= kit::gl::kRepaintFrames + 1; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame) + " after the event");
    DamageWindow();
    ASSERT_EQ(ProcessMessage(), 0);
    ShowSplitFrame();
    const Rgb left = frame <= kit::gl::kRepaintFrames ? kRed : kGreen;
    const Rgb right = frame <= kit::gl::kRepaintFrames ? kBlue : kGreen;
    ExpectColour(WindowPixel(80, 120), left.r, left.g, left.b);
    ExpectColour(WindowPixel(240, 120), right.r, right.g, right.b);
  }
  SetDrawMode(DX_DRAWMODE_BILINEAR);
}

// Mesa's software renderer draws with 4 threads unless the player set LP_NUM_THREADS: the kit
// fills in its own number only where the player gave none. Where the renderer is that one, it
// shows in the threads it starts.
TEST(RenderFrame, APlayersRendererThreadCountIsKept) {
  const char* before = std::getenv("LP_NUM_THREADS");
  const std::string saved = before ? before : "";
  const struct {
    const char* players;  // nullptr: none set
    int threads;
  } cases[] = {{nullptr, 4}, {"2", 2}, {"6", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players ? c.players : "none set");
    if (c.players) {
      setenv("LP_NUM_THREADS", c.players, 1);
    } else {
      unsetenv("LP_NUM_THREADS");
    }
    ChangeWindowMode(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    ClearDrawScreen();
    ScreenFlip();
    const char* inForce = std::getenv("LP_NUM_THREADS");
    EXPECT_STREQ(inForce, std::to_string(c.threads).c_str());
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && std::strstr(renderer, "llvmpipe")) {
      EXPECT_EQ(RendererThreads(), c.threads);
    }
    DxLib_End();
  }
  if (before) {
    setenv("LP_NUM_THREADS", saved.c_str(), 1);
  } else {
    unsetenv("LP_NUM_THREADS");
  }
}

TEST(RenderFrame, ShownFrameIsLetterboxedAndKeepsTheBackBuffer) {
  ChangeWindowMode(TRUE);
  ASSERT_EQ(DxLib_Init(), 0);
  DrawBox(0, 0, 320, 480, GetColor(255, 0, 0), TRUE);
  ASSERT_EQ(ScreenFlip(), 0);
  std::vector<uint8_t> screen;
  ASSERT_TRUE(kit::render::ReadBackBuffer(screen));
  EXPECT_EQ(screen[0], 255);
  EXPECT_EQ(screen[(320 + 10) * 4], 0);
  DxLib_End();
}

TEST(RenderFrame, DrawingWithoutAStartedKitDoesNothing) {
  const std::string dir = MakeTempDir();
  ASSERT_TRUE(WritePng(dir + "/a.png", 1, 1, {255, 255, 255, 255}));
  const std::string model = mqotest::WriteFile(dir + "/m.mqo", Wall("a.png", 10));
  for (int round = 0; round < 2; ++round) {
    // Before the first start, then after the end.
    const int image = LoadGraph((dir + "/a.png").c_str());
    const int m = MV1LoadModel(model.c_str());
    EXPECT_EQ(DrawExtendGraph(0, 0, 10, 10, image, TRUE), 0);
    EXPECT_EQ(DrawBox(0, 0, 10, 10, 0, TRUE), 0);
    EXPECT_EQ(DrawFormatString(0, 0, 0, "x"), 0);
    EXPECT_EQ(DrawBillboard3D(VGet(0, 0, 10), 0.5f, 0.5f, 1, 0, image, TRUE), 0);
    EXPECT_EQ(MV1DrawModel(m), 0);
    SetFogEnable(TRUE);
    EXPECT_EQ(MV1DeleteModel(m), 0);
    EXPECT_EQ(DeleteGraph(image), 0);
    if (round == 0) {
      ChangeWindowMode(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
      DxLib_End();
    }
  }
}

}  // namespace
