// The generated cars, images and sounds, loaded through the kit from the game's folder as the game
// names them: every file there, bodies with the frames and texture slots the race relies on,
// images at the size they are drawn, sounds past their loop points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/base/paths.h"
#include "kit/core/image/images.h"
#include "kit/core/model/model_store.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/headless.h"
#include "kit/kit.h"

namespace {

// The game's car table as far as the assets go: body, lit and unlit light images, wheel geometry,
// and the paint words by colour 0..9 (second paints only on the two-tone cars).
struct CarFiles {
  const char* body;
  const char* lightOn;
  const char* lightOff;
  // Tests double these to compare them with body-file coordinates. tyreScale times 32 is the wheel
  // radius in world units.
  float frontAxle, rearAxle, halfTrack, tyreScale;  // world units; the body is drawn at half size
  // Ten space-separated words, one per colour; each word names the image Graph\0<word>.png.
  const char* paints;
  // Empty on single-tone cars; IsTwoTone looks only at its first character.
  const char* secondPaints;
};

// Eighteen cars. Indexes 6, 7 and 15 are the two-tone ones, as the table test expects.
const CarFiles kCars[] = {
    {"Model\\FD3S.mqo", "Graph\\FD3S_light1.png", "Graph\\FD3S_light.png",
     61.8f, -60.0f, 35.0f, 0.5f,
     "CompetitionYellowMica VintageRed Black InnocentBlueMica White Green TitanGray Mazenda Orenge SkyBlue", ""},
    {"Model\\NA1.mqo", "Graph\\NA1_light1.png", "Graph\\NA1_light.png",
     68.0f, -58.0f, 37.0f, 0.5f,
     "VintageRed TitanGray Black GreenParl White DandelionYellow Orenge BlueParl BaySideBlue Pink", ""},
    {"Model\\80.mqo", "Graph\\80_light1.png", "Graph\\80_light.png",
     62.0f, -64.0f, 36.0f, 0.5f,
     "White Silver Black VintageRed GreenParl DandelionYellow InnocentBlueMica Orenge SkyBlue DarkPearpleMica", ""},
    {"Model\\R34.mqo", "Graph\\R34_light1.png", "Graph\\R34_light.png",
     54.0f, -79.0f, 36.0f, 0.5f,
     "BaySideBlue Jade White Silver Black Silica CompetitionYellowMica DarkPearpleMica DarkRed Pink", ""},
    {"Model\\CT9A.mqo", "Graph\\CT9A_light1.png", "Graph\\CT9A_light.png",
     48.0f, -77.4f, 35.0f, 0.5f,
     "DandelionYellow WRBlueMica Silver Black Aizen VintageRed White Orenge SkyBlue DarkRed", ""},
    {"Model\\GDBC.mqo", "Graph\\GDBC_light1.png", "Graph\\GDBC_light.png",
     50.0f, -74.0f, 34.0f, 0.5f,
     "WRBlueMica Black Silver White VintageRed DandelionYellow BlueParl Green DarkRed Pink", ""},
    {"Model\\AE86.mqo", "Graph\\86_light1.png", "Graph\\86_light.png",
     53.8f, -64.8f, 35.0f, 0.45f,
     "White VintageRed Silver White CompetitionYellowMica WRBlueMica VintageRed Black Orenge Pink",
     "Black Black Black White CompetitionYellowMica WRBlueMica VintageRed Black Orenge Pink"},
    {"Model\\EA11R.mqo", "Graph\\EA11R_light1.png", "Graph\\EA11R_light.png",
     49.8f, -52.8f, 26.0f, 0.45f,
     "VintageRed Silver GreenParl BlueParl Black SkyBlue CompetitionYellowMica WRBlueMica White Orenge",
     "Black Black Black Black Black SkyBlue CompetitionYellowMica WRBlueMica White Orenge"},
    {"Model\\FC3S.mqo", "Graph\\FC3S_light1.png", "Graph\\FC3S_light.png",
     59.8f, -58.8f, 36.0f, 0.5f,
     "White Black TitanGray Silica VintageRed InnocentBlueMica GreenParl CompetitionYellowMica Orenge DarkRed", ""},
    {"Model\\ft86.mqo", "Graph\\FT86_light1.png", "Graph\\FT86_light.png",
     55.8f, -74.8f, 34.0f, 0.55f,
     "White Black DarkRed CompetitionYellowMica BaySideBlue Greenparl Silver DarkPearpleMica Silica Pink", ""},
    {"Model\\HSV.mqo", "Graph\\HSV_light1.png", "Graph\\HSV_light.png",
     67.8f, -68.8f, 40.0f, 0.55f,
     "Black White Silver VintageRed BaySideBlue DandelionYellow GreenParl Orenge BlueParl Pink", ""},
    {"Model\\R32.mqo", "Graph\\R32_light1.png", "Graph\\R32_light.png",
     52.8f, -77.8f, 36.0f, 0.5f,
     "Black TitanGray White Silver DarkRed BaySideBlue VintageRed CompetitionYellowMica DarkPearpleMica Jade", ""},
    {"Model\\S15.mqo", "Graph\\S15_light1.png", "Graph\\S15_light.png",
     58.0f, -66.6f, 35.0f, 0.5f,
     "White Silver InnocentBlueMica VintageRed Black CompetitionYellowMica DarkRed Green Silica DarkPearpleMica", ""},
    {"Model\\CZ9A.mqo", "Graph\\CZ9A_light1.png", "Graph\\CZ9A_light.png",
     52.0f, -77.6f, 36.0f, 0.5f,
     "VintageRed WRBlueMica Silver Black White TitanGray DandelionYellow Aizen Green Pink", ""},
    {"Model\\AP1.mqo", "Graph\\AP1_light1.png", "Graph\\AP1_light.png",
     60.0f, -57.0f, 34.0f, 0.5f,
     "Silver Black VintageRed BlueParl DandelionYellow White BaySideBlue Orenge RimeGreen DarkRed", ""},
    {"Model\\S13.mqo", "Graph\\S13_light1.png", "Graph\\S13_light.png",
     55.0f, -69.0f, 34.0f, 0.5f,
     "RimeGreen Silver White BlueParl DarkRed Black TitanGray CompetitionYellowMica InnocentBlueMica Silica",
     "TitanGray TitanGray Silica BlueParl DarkRed Black TitanGray CompetitionYellowMica InnocentBlueMica Silica"},
    {"Model\\Z33.mqo", "Graph\\Z33_light1.png", "Graph\\Z33_light.png",
     59.0f, -73.0f, 37.0f, 0.55f,
     "VintageRed WRBlueMica Orenge White Silver Black DarkPearpleMica DarkRed Jade Pink", ""},
    {"Model\\Acty.mqo", "Graph\\acty_light1.png", "Graph\\acty_light.png",
     50.0f, -64.0f, 27.0f, 0.4f,
     "White Silver Black VintageRed WRBlueMica CompetitionYellowMica RimeGreen Mazenda Orenge Pink", ""},
};

// The tyre models in both spellings of the race and the front end.
const char* const kTyres[] = {"Model\\tire_L.mqo",  "Model\\tire_R.mqo",  "Model\\tire2_L.mqo", "Model\\tire2_R.mqo",
                              "Model\\Tire_L.mqo",  "Model\\Tire_R.mqo",  "Model\\Tire2_L.mqo", "Model\\Tire2_R.mqo"};

// Images other than cars' and course maps, at the size they are drawn (0: any size).
struct ImageFile {
  const char* name;
  // A width of 0 skips the size check, so the image only has to load.
  int width, height;
};

const ImageFile kImages[] = {
    {"Graph\\smoke.png", 0, 0},
    {"Graph\\meter1.png", 184, 184},
    {"Graph\\TIME.png", 300, 45},
    {"Graph\\EXTENTION.png", 380, 45},
    {"Graph\\lapstogo.png", 380, 45},
    {"Graph\\finallap.png", 380, 45},
    {"Graph\\FINISH!.png", 380, 50},
    {"Graph\\YOU WIN.png", 380, 50},
    {"Graph\\YOU LOSE.png", 380, 50},
    {"Graph\\TIME IS UP.png", 380, 50},
    {"Graph\\GAME OVER.png", 380, 50},
    {"Graph\\RESULT.png", 360, 50},
    {"Graph\\RESULTback.png", 360, 260},
    {"Graph\\TITTLE VELTRANE.png", 640, 480},
    {"Graph\\VELTRANEback.png", 640, 480},
    {"Graph\\TITTLEback.png", 240, 120},
    {"Graph\\beginnerback.png", 640, 480},
    {"Graph\\advancedback.png", 640, 480},
    {"Graph\\expertback.png", 640, 480},
    {"Graph\\beginnerback2.png", 640, 480},
    {"Graph\\advancedback2.png", 640, 480},
    {"Graph\\expertback2.png", 640, 480},
    {"Graph\\beginnerlogo.png", 150, 100},
    {"Graph\\advancelogo.png", 150, 100},
    {"Graph\\expertlogo.png", 150, 100},
    {"Graph\\mildlogo.png", 150, 100},
    {"Graph\\balancelogo.png", 150, 100},
    {"Graph\\dynamiclogo.png", 150, 100},
    {"Graph\\mild.png", 290, 200},
    {"Graph\\balance.png", 290, 200},
    {"Graph\\dynamic.png", 290, 200},
    {"Graph\\typebox.png", 150, 100},
    {"Graph\\ft86_light.png", 0, 0},
};

// Sounds with the position a looped play restarts at (-1: played once).
struct SoundFile {
  const char* name;
  // The clip must run longer than this. A value of -1 only requires a positive length, through max
  // with 0.
  int loopMs;
};

const SoundFile kSounds[] = {
    {"Sound\\engine1.ogg", 1000},
    {"Sound\\brake.ogg", 600},
    {"Sound\\squeal.ogg", 600},
    {"Sound\\hit.ogg", -1},
    {"Sound\\Count123.ogg", -1},
    {"Sound\\CountGO!.ogg", -1},
    {"Sound\\11 Raruzaza.ogg", 21304},
    {"Sound\\12 VAV UVARO.ogg", 23286},
    {"Sound\\13 色彩 -shikisai-.ogg", 13544},
    {"Sound\\14 Dovoduv ed Oduzidizid.ogg", 10739},
    {"Sound\\15 something great.ogg", 1486},
    {"Sound\\16 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~.ogg", 38997},
    {"Sound\\17 Next Road.ogg", 0},
};

// Splits on whitespace, so an empty string gives an empty vector.
std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// secondPaints must not be null; every table entry uses an empty string instead.
bool IsTwoTone(const CarFiles& car) { return car.secondPaints[0] != '\0'; }

// Builds one file name for every word of both lists, duplicates kept; for example, FD3S's first
// word gives Graph\0CompetitionYellowMica.png.
std::vector<std::string> PaintFiles() {
  std::vector<std::string> files;
  for (const CarFiles& car : kCars)
    for (const char* list : {car.paints, car.secondPaints})
      for (const std::string& word : Words(list)) files.push_back("Graph\\0" + word + ".png");
  return files;
}

// Each test starts from a reset headless kit and ends it, so loaded handles do not carry over from
// one test to the next.
class MediaAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }

  // A failed load records a test failure, but the pixel lookup is still returned; callers check it
  // for null.
  static std::shared_ptr<const kit::ImagePixels> Image(const std::string& name) {
    const int handle = LoadGraph(name.c_str());
    EXPECT_NE(handle, -1) << name;
    return kit::GetImagePixels(handle);
  }
};

TEST_F(MediaAssets, CarTableHasTenPaintsPerCarAndSecondPaintsOnTheTwoToneCarsOnly) {
  for (size_t id = 0; id < std::size(kCars); ++id) {
    EXPECT_EQ(Words(kCars[id].paints).size(), 10u) << id;
    // Which cars are two-tone is fixed here by index, independently of IsTwoTone, so the table
    // data must agree with it.
    const bool twoTone = id == 6 || id == 7 || id == 15;
    EXPECT_EQ(Words(kCars[id].secondPaints).size(), twoTone ? 10u : 0u) << id;
  }
}

TEST_F(MediaAssets, EveryImageLoadsAtItsDrawnSize) {
  for (const ImageFile& file : kImages) {
    const auto pixels = Image(file.name);
    ASSERT_NE(pixels, nullptr) << file.name;
    if (file.width == 0) continue;
    EXPECT_EQ(pixels->width, file.width) << file.name;
    EXPECT_EQ(pixels->height, file.height) << file.name;
  }
}

TEST_F(MediaAssets, EveryPaintLoadsAsOneSolidColour) {
  for (const std::string& name : PaintFiles()) {
    const auto pixels = Image(name);
    ASSERT_NE(pixels, nullptr) << name;
    const std::vector<uint8_t>& p = pixels->rgba;
    // Every byte from the second pixel on must equal the same channel of the first pixel (i % 4
    // picks the channel), so the whole image is one colour.
    for (size_t i = 4; i < p.size(); ++i) ASSERT_EQ(p[i], p[i % 4]) << name;
    // The colour must also be fully opaque.
    EXPECT_EQ(p[3], 255) << name;
  }
}

// Colour words and the channel that must stand out in them (0 red, 1 green, 2 blue), or -1 for a
// grey, whose brightness is given instead.
struct PaintLook {
  const char* word;
  int dominant;
  int minBrightness, maxBrightness;
};

TEST_F(MediaAssets, PaintsLookLikeTheirNames) {
  // Greys use -1 and a brightness range. Coloured entries give 0 to 255, which every value meets;
  // they are judged instead by the named channel being higher than the other two.
  const PaintLook looks[] = {
      {"White", -1, 230, 255},     {"Black", -1, 0, 40},        {"Silver", -1, 160, 220},
      {"TitanGray", -1, 80, 140},  {"VintageRed", 0, 0, 255},   {"DarkRed", 0, 0, 255},
      {"Green", 1, 0, 255},        {"BaySideBlue", 2, 0, 255},  {"WRBlueMica", 2, 0, 255},
      {"SkyBlue", 2, 0, 255},      {"Orenge", 0, 0, 255},       {"RimeGreen", 1, 0, 255},
  };
  for (const PaintLook& look : looks) {
    const auto pixels = Image(std::string("Graph\\0") + look.word + ".png");
    ASSERT_NE(pixels, nullptr) << look.word;
    // Only the first pixel is read, since each paint is one solid colour.
    const uint8_t* c = pixels->rgba.data();
    if (look.dominant < 0) {
      const int brightness = (c[0] + c[1] + c[2]) / 3;
      EXPECT_GE(brightness, look.minBrightness) << look.word;
      EXPECT_LE(brightness, look.maxBrightness) << look.word;
      // For a grey, the highest and lowest channels may differ by at most 20.
      EXPECT_LE(std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}), 20) << look.word;
    } else {
      for (int k = 0; k < 3; ++k) {
        if (k == look.dominant) continue;
        EXPECT_GT(c[look.dominant], c[k]) << look.word;
      }
    }
  }
}

// Counts pixels with red above 200 and both green and blue below 100.
int StrongRedPixels(const kit::ImagePixels& image) {
  int count = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    if (image.rgba[i] > 200 && image.rgba[i + 1] < 100 && image.rgba[i + 2] < 100) ++count;
  return count;
}

TEST_F(MediaAssets, LitLightImagesShowRedBrakeLightsThatTheUnlitOnesDoNot) {
  for (const CarFiles& car : kCars) {
    const auto on = Image(car.lightOn);
    const auto off = Image(car.lightOff);
    ASSERT_NE(on, nullptr) << car.lightOn;
    ASSERT_NE(off, nullptr) << car.lightOff;
    EXPECT_EQ(StrongRedPixels(*off), 0) << car.lightOff;
    // The lit image needs strong red on more than 2% of its pixels; for a 64x64 image that means
    // more than 81.
    EXPECT_GT(StrongRedPixels(*on), on->width * on->height / 50) << car.lightOn;
  }
}

uint8_t AlphaAt(const kit::ImagePixels& image, int x, int y) {
  // Reads the alpha byte of pixel (x, y) in row-major RGBA; callers pass coordinates inside the
  // image.
  return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

TEST_F(MediaAssets, SelectionBoxIsAnOutlineAroundAClearCentre) {
  const auto box = Image("Graph\\typebox.png");
  ASSERT_NE(box, nullptr);
  // The box needs a clear centre, an opaque top-left corner and an opaque midpoint on its right
  // edge.
  EXPECT_EQ(AlphaAt(*box, box->width / 2, box->height / 2), 0);
  EXPECT_EQ(AlphaAt(*box, 0, 0), 255);
  EXPECT_EQ(AlphaAt(*box, box->width - 1, box->height / 2), 255);
}

TEST_F(MediaAssets, SmokeIsAWhitePuffFadingToClearEdges) {
  const auto smoke = Image("Graph\\smoke.png");
  ASSERT_NE(smoke, nullptr);
  const int cx = smoke->width / 2, cy = smoke->height / 2;
  EXPECT_GT(AlphaAt(*smoke, cx, cy), 128);
  EXPECT_EQ(AlphaAt(*smoke, 0, 0), 0);
  // Alpha must fall from the centre to a point three-eighths of the width to its right.
  EXPECT_GT(AlphaAt(*smoke, cx, cy), AlphaAt(*smoke, cx + smoke->width * 3 / 8, cy));
  const uint8_t* centre = &smoke->rgba[(static_cast<size_t>(cy) * smoke->width + cx) * 4];
  // The centre's lowest channel must be at least 240, so the puff is near white.
  EXPECT_GE(std::min({centre[0], centre[1], centre[2]}), 240);
}

struct Bounds {
  // Starts inverted at plus and minus 1e30, so the first vertex sets both corners; a frame with no
  // vertices keeps these values.
  VECTOR lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};

  // Compares all six values exactly. It is used both to tell a frame from its tuned counterpart
  // and to spot two cars with identical shapes.
  bool operator==(const Bounds& o) const {
    return lo.x == o.lo.x && lo.y == o.lo.y && lo.z == o.lo.z && hi.x == o.hi.x && hi.y == o.hi.y && hi.z == o.hi.z;
  }
};

Bounds BoundsOf(const kit::ModelFrame& frame) {
  Bounds b;
  for (const VECTOR& v : frame.vertices) {
    b.lo = VECTOR{std::min(b.lo.x, v.x), std::min(b.lo.y, v.y), std::min(b.lo.z, v.z)};
    b.hi = VECTOR{std::max(b.hi.x, v.x), std::max(b.hi.y, v.y), std::max(b.hi.z, v.z)};
  }
  return b;
}

VECTOR Corner(const kit::ModelFrame& frame, const kit::mqo::Triangle& t, int k) { return frame.vertices[t.v[k]]; }

// Not normalised: its length is twice the triangle's area, which the collision-body test relies on
// when it sums areas.
VECTOR NormalOf(const kit::ModelFrame& frame, const kit::mqo::Triangle& t) {
  const VECTOR p0 = Corner(frame, t, 0);
  return VCross(VSub(Corner(frame, t, 1), p0), VSub(Corner(frame, t, 2), p0));
}

VECTOR CentreOf(const kit::ModelFrame& frame, const kit::mqo::Triangle& t) {
  return VScale(VAdd(VAdd(Corner(frame, t, 0), Corner(frame, t, 1)), Corner(frame, t, 2)), 1.0f / 3);
}

// A loaded model, freed when the test's scope ends.
struct LoadedModel {
  // The model pointer is looked up straight after loading and is null if the load failed. The
  // handle is deleted on destruction either way.
  explicit LoadedModel(const char* name) : handle(MV1LoadModel(name)), model(kit::FindModel(handle)) {}
  ~LoadedModel() { MV1DeleteModel(handle); }
  int handle;
  const kit::Model* model;
};

// The body's own textures: the unlit lights in slot 0 (material 0), the colour-0 paint in slot 1
// and, on the two-tone cars only, the colour-0 second paint in slot 2.
TEST_F(MediaAssets, EveryCarBodyHasItsTextureSlotsShowingItsLightsAndFirstPaints) {
  for (const CarFiles& car : kCars) {
    const LoadedModel body(car.body);
    ASSERT_NE(body.model, nullptr) << car.body;
    // Materials 0 and 1 must report texture slots 0 and 1.
    EXPECT_EQ(MV1GetMaterialDifMapTexture(body.handle, 0), 0) << car.body;
    EXPECT_EQ(MV1GetMaterialDifMapTexture(body.handle, 1), 1) << car.body;
    std::vector<std::string> images = {car.lightOff, "Graph\\0" + Words(car.paints)[0] + ".png"};
    if (IsTwoTone(car)) {
      EXPECT_EQ(MV1GetMaterialDifMapTexture(body.handle, 2), 2) << car.body;
      images.push_back("Graph\\0" + Words(car.secondPaints)[0] + ".png");
    } else {
      // On a single-tone car, material 2 must have no texture (-1).
      EXPECT_EQ(MV1GetMaterialDifMapTexture(body.handle, 2), -1) << car.body;
    }
    // textureMaterial maps each texture slot to a material, and there must be exactly one slot per
    // expected image.
    ASSERT_EQ(body.model->textureMaterial.size(), images.size()) << car.body;
    for (size_t slot = 0; slot < images.size(); ++slot) {
      const auto& texture = body.model->materials[body.model->textureMaterial[slot]].texture;
      const auto expected = Image(images[slot]);
      ASSERT_NE(texture, nullptr) << car.body << " slot " << slot;
      ASSERT_NE(expected, nullptr) << images[slot];
      // Compares the whole RGBA buffers, so a texture matches only if it is the same image pixel
      // for pixel.
      EXPECT_TRUE(texture->rgba == expected->rgba) << car.body << " slot " << slot << " is not " << images[slot];
    }
  }
}

TEST_F(MediaAssets, EveryCarBodyShowsItsStandardFramesAndHidesTheTunedAndCollisionFrames) {
  for (const CarFiles& car : kCars) {
    const LoadedModel body(car.body);
    ASSERT_NE(body.model, nullptr) << car.body;
    const std::vector<kit::ModelFrame>& frames = body.model->frames;
    ASSERT_EQ(frames.size(), 5u) << car.body;
    // Frames 0 and 2 are shown. Frames 1 and 3 (their tuned counterparts) and frame 4 (the
    // collision frame) are hidden.
    const bool shown[5] = {true, false, true, false, false};
    for (int f = 0; f < 5; ++f) {
      EXPECT_EQ(frames[f].visible, shown[f]) << car.body << " frame " << f;
      EXPECT_FALSE(frames[f].triangles.empty()) << car.body << " frame " << f;
    }
    // Fails only if both pairs, 0/1 and 2/3, have identical bounds; a difference in either pair is
    // enough to pass.
    EXPECT_FALSE(BoundsOf(frames[0]) == BoundsOf(frames[1]) && BoundsOf(frames[2]) == BoundsOf(frames[3]))
        << car.body << ": the tuned body looks like the standard one";
  }
}

TEST_F(MediaAssets, EveryCarBodyReachesPastItsWheelsWithTheNoseTowardMinusZ) {
  std::vector<Bounds> seen;
  for (const CarFiles& car : kCars) {
    const LoadedModel body(car.body);
    ASSERT_NE(body.model, nullptr) << car.body;
    const Bounds b = BoundsOf(body.model->frames[0]);
    // Wheel radius in body-file units: tyreScale*32 world units, doubled because the body is drawn
    // at half size. A scale of 0.5 gives 32.
    const float wheelRadius = 2 * car.tyreScale * 32;
    // The nose points toward -Z. For FD3S the front wheel's edge lies at -2*61.8 - 32 = -155.6,
    // and the body must reach beyond it.
    EXPECT_LT(b.lo.z, -2 * car.frontAxle - wheelRadius) << car.body;
    // rearAxle is negative, so -2*rearAxle places the rear wheel on the +Z side.
    EXPECT_GT(b.hi.z, -2 * car.rearAxle + wheelRadius) << car.body;
    EXPECT_GT(b.hi.x, 2 * car.halfTrack) << car.body;
    EXPECT_LT(b.lo.x, -2 * car.halfTrack) << car.body;
    EXPECT_LT(b.lo.y, 0) << car.body;
    EXPECT_GT(b.hi.y, wheelRadius) << car.body;
    // A body whose bounds exactly equal any earlier car's counts as a copied shape.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), b), 0) << car.body << " has another car's shape";
    seen.push_back(b);
  }
}

// The collision body is the side and end walls of a box, normals outward and level: with no top
// or bottom face, every push it gives a touching car is horizontal.
TEST_F(MediaAssets, EveryCollisionBodyIsLevelWallsAllRoundWithItsNormalsOutward) {
  for (const CarFiles& car : kCars) {
    const LoadedModel body(car.body);
    ASSERT_NE(body.model, nullptr) << car.body;
    // at(4) throws if the body has fewer than five frames, which fails the test instead of reading
    // out of range.
    const kit::ModelFrame& frame = body.model->frames.at(4);
    const Bounds b = BoundsOf(frame);
    const VECTOR middle = VScale(VAdd(b.lo, b.hi), 0.5f);
    double area = 0;
    VECTOR sum{0, 0, 0};
    for (const kit::mqo::Triangle& t : frame.triangles) {
      const VECTOR n = NormalOf(frame, t);
      // The y component must be exactly zero, so every face is vertical.
      EXPECT_EQ(n.y, 0.0f) << car.body << ": a face that pushes up or down";
      // Each normal must point away from the centre of the frame's bounds.
      EXPECT_GT(VDot(n, VSub(CentreOf(frame, t), middle)), 0) << car.body;
      sum = VAdd(sum, n);
      area += VSize(n);
    }
    // The walls face each other in pairs, so their area vectors cancel; together they go all round.
    EXPECT_LT(VSize(sum), 1e-4 * area) << car.body;
    const VECTOR size = VSub(b.hi, b.lo);
    // Summed normal lengths are twice the true area, hence area/2. The four walls of a box total
    // 2*(x*y + y*z); a size of 100 by 50 by 200 gives 30000.
    EXPECT_NEAR(area / 2, 2.0 * (size.x * size.y + size.y * size.z), 1e-3 * area) << car.body;
  }
}

// The eye of the fly-around before the start, relative to the car: ahead along the travel
// direction, to the left and up, in world units; one per frame of the script, on every course.
struct CarRelativeEye {
  float ahead, left, up;
};

// Runs two camera scripts for each kind of course, 400 frames each. One eye is recorded per frame,
// or two on the frame where phase 0 hands over to phase 1.
std::vector<CarRelativeEye> FlyAroundEyes() {
  std::vector<CarRelativeEye> eyes;
  constexpr int kFrames = 400;  // both scripts come to rest before this
  // Beginner courses: s = +1 starts on the car's right (course 0), s = -1 on its left (course 3).
  for (float s : {1.0f, -1.0f}) {
    // u and v change roles with the phase. In phase 0, u is ahead and v is up; in phase 1, u is
    // the sideways offset; in phase 2, v is sideways and h is the height.
    float u = -200, v = 800, h = 40;
    int phase = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (phase == 0) {
        eyes.push_back({u, -80 * s, v});
        // Phase 0 moves from 200 behind to 280 ahead in steps of 5 (96 frames), while coming down
        // from 800 to 40 in steps of 8 (95 frames).
        if (u < 280) u += 5;
        if (v > 40) v -= 8;
        // The switch to phase 1 happens only once both targets are reached, and u is reset to 80*s
        // to serve as the sideways offset.
        if (u >= 280 && v <= 40) phase = 1, u = 80 * s;
      }
      if (phase == 1) {
        eyes.push_back({280, -u, v});
        // Phase 1 moves u by 2 per frame toward the other side, then sets up phase 2 at 280 ahead
        // with the side offset in v.
        if (s * u > -80) u -= 2 * s;
        if (s * u <= -80) phase = 2, u = 280, v = -80 * s;
      } else if (phase == 2) {
        eyes.push_back({u, -v, h});
        // Phase 2 backs along the car by 4 per frame down to -210. Past -120 it also brings v
        // toward 0 and raises h toward 70, with each value clamped.
        if (u > -210) u -= 4;
        if (u <= -120) {
          if (s * v < 0) v += 2 * s;
          h += 1;
        }
        if (u <= -210) u = -210;
        if (s * v >= 0) v = 0;
        if (h >= 70) h = 70;
      }
    }
  }
  // Advance and expert courses: along the left side (courses 1, 2) or the right side (4, 5).
  for (float side : {1.0f, -1.0f}) {
    float u = 180, v = 80, h = 40;
    int phase = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (phase == 0) {
        eyes.push_back({u, side * v, 40});
        // Phase 0 creeps forward 0.2 per frame from 180 to 220 and inward from 80 to 40 at a fixed
        // height of 40.
        if (u < 220) u += 0.2f;
        if (v > 40) v -= 0.2f;
        if (u >= 220 && v <= 40) phase = 1;
      }
      if (phase == 1) {
        eyes.push_back({u, side * v, h});
        if (u > -250) u -= 4;
        // Phase 1 runs back at 4 per frame to -250. From -200 onward, v shrinks and h grows by 2
        // per frame, clamped at 0 and 70.
        if (u <= -200) v -= 2, h += 2;
        if (u <= -250) u = -250;
        if (v <= 0) v = 0;
        if (h >= 70) h = 70;
      }
    }
  }
  return eyes;
}

// The script passes close beside, in front of and behind the car, but never through its body:
// no eye falls within the bounds of a body part (hull, cabin, wing), widened by the camera's near
// clip distance of 2 so that no part is cut open either. Body files are drawn at half size, nose
// toward -Z, left toward +X, origin at the car's position.
TEST_F(MediaAssets, TheFlyAroundCameraPassesOutsideEveryCarBody) {
  const std::vector<CarRelativeEye> eyes = FlyAroundEyes();
  constexpr float kNear = 2;
  for (const CarFiles& car : kCars) {
    const LoadedModel body(car.body);
    ASSERT_NE(body.model, nullptr) << car.body;
    // Checks frames 0 to 3, the standard and tuned parts; the collision frame is left out.
    for (int f = 0; f < 4; ++f) {
      const Bounds b = BoundsOf(body.model->frames[f]);
      int inside = 0;
      for (const CarRelativeEye& eye : eyes) {
        // Converts the eye to body-file coordinates: everything is doubled for the half-size
        // drawing, left becomes +X and ahead becomes -Z.
        const VECTOR p{2 * eye.left, 2 * eye.up, -2 * eye.ahead};
        // The margin is 2*kNear because the near clip of 2 world units is 4 units in the body
        // file.
        inside += p.x > b.lo.x - 2 * kNear && p.x < b.hi.x + 2 * kNear && p.y > b.lo.y - 2 * kNear &&
                  p.y < b.hi.y + 2 * kNear && p.z > b.lo.z - 2 * kNear && p.z < b.hi.z + 2 * kNear;
      }
      EXPECT_EQ(inside, 0) << car.body << " frame " << f;
    }
  }
}

TEST_F(MediaAssets, TyresAreCentredWheelsOnAnXAxleThatFitEveryCar) {
  for (const char* tyre : kTyres) {
    const LoadedModel wheel(tyre);
    ASSERT_NE(wheel.model, nullptr) << tyre;
    ASSERT_EQ(wheel.model->frames.size(), 1u) << tyre;
    const Bounds b = BoundsOf(wheel.model->frames[0]);
    const VECTOR size = VSub(b.hi, b.lo);
    // The tyre must be centred on the origin to within 0.01 on every axis.
    EXPECT_NEAR(b.lo.y + b.hi.y, 0, 0.01) << tyre;
    EXPECT_NEAR(b.lo.z + b.hi.z, 0, 0.01) << tyre;
    EXPECT_NEAR(b.lo.x + b.hi.x, 0, 0.01) << tyre;
    // It must be round in Y and Z and less than half its diameter wide in X, so its axle runs
    // along X.
    EXPECT_NEAR(size.y, size.z, 0.01 * size.y) << tyre;
    EXPECT_LT(size.x, size.y / 2) << tyre;
    for (const CarFiles& car : kCars) {
      const LoadedModel body(car.body);
      ASSERT_NE(body.model, nullptr) << car.body;
      // In world units: the wheel reaches below the body's floor and the body stands above the wheel.
      const float radius = size.y / 2 * car.tyreScale;
      const Bounds hull = BoundsOf(body.model->frames[0]);
      // The wheel's bottom, at -radius, must lie below the body's lowest point.
      EXPECT_LT(-radius, hull.lo.y / 2) << tyre << " under " << car.body;
      EXPECT_GT(hull.hi.y / 2, radius) << tyre << " under " << car.body;
    }
  }
}

// The rim (material 1) on the outside: +X for the left wheels, -X for the right ones; each right
// wheel is its left wheel mirrored.
TEST_F(MediaAssets, LeftTyresShowTheirRimToPlusXAndRightTyresMirrorThem) {
  const std::pair<const char*, const char*> pairs[] = {{"Model\\tire_L.mqo", "Model\\tire_R.mqo"},
                                                       {"Model\\tire2_L.mqo", "Model\\tire2_R.mqo"}};
  for (const auto& [leftName, rightName] : pairs) {
    const LoadedModel left(leftName), right(rightName);
    ASSERT_NE(left.model, nullptr) << leftName;
    ASSERT_NE(right.model, nullptr) << rightName;
    const kit::ModelFrame& l = left.model->frames[0];
    const kit::ModelFrame& r = right.model->frames[0];
    // side is +1 for the left wheel and -1 for the right, so each check reads as "on the outside"
    // for both wheels.
    for (const auto& [frame, side] : {std::pair{&l, 1.0f}, std::pair{&r, -1.0f}}) {
      int rims = 0;
      for (const kit::mqo::Triangle& t : frame->triangles) {
        // Only faces with material 1 count as rim.
        if (t.material != 1) continue;
        ++rims;
        EXPECT_GT(CentreOf(*frame, t).x * side, 0) << leftName;
        EXPECT_GT(NormalOf(*frame, t).x * side, 0) << leftName;
      }
      EXPECT_GT(rims, 0) << leftName;
    }
    ASSERT_EQ(l.vertices.size(), r.vertices.size()) << rightName;
    for (size_t i = 0; i < l.vertices.size(); ++i) {
      const VECTOR mirrored{-l.vertices[i].x, l.vertices[i].y, l.vertices[i].z};
      // Each left vertex, mirrored in X, must match some right vertex within 1e-3. The matching
      // does not have to be one-to-one.
      EXPECT_TRUE(std::any_of(r.vertices.begin(), r.vertices.end(), [&](const VECTOR& v) {
        return VSize(VSub(v, mirrored)) < 1e-3f;
      })) << rightName << " vertex " << i;
    }
  }
}

TEST_F(MediaAssets, EverySoundLoadsAndRunsPastItsLoopPoint) {
  for (const SoundFile& file : kSounds) {
    // The kit's own sound loader must accept the file, separately from the direct decode below.
    EXPECT_NE(LoadSoundMem(file.name, 3), -1) << file.name;
    std::string error;
    const auto clip = kit::DecodeOggFile(kit::ResolveAssetPath(file.name), &error);
    ASSERT_NE(clip, nullptr) << file.name << ": " << error;
    // Length in milliseconds from the frame count; for example, 88200 frames at 44100 Hz give 2000
    // ms.
    const double ms = 1000.0 * static_cast<double>(clip->FrameCount()) / clip->sampleRate;
    // max with 0 turns a -1 loop point into a plain requirement that the clip has a positive
    // length.
    EXPECT_GT(ms, std::max(file.loopMs, 0)) << file.name;
  }
}

TEST_F(MediaAssets, EngineRunsAtTheRateThePitchFormulaScales) {
  std::string error;
  const auto engine = kit::DecodeOggFile(kit::ResolveAssetPath("Sound\\engine1.ogg"), &error);
  ASSERT_NE(engine, nullptr) << error;
  EXPECT_EQ(engine->sampleRate, 44100);
}

// Mean square of the left channel over a span of the clip.
double Energy(const kit::PcmClip& clip, double fromS, double toS) {
  // Converts the span from seconds to frames and clips it at the end of the clip; an empty span,
  // or one past the end, gives 0.
  const size_t first = static_cast<size_t>(fromS * clip.sampleRate);
  const size_t last = std::min(clip.FrameCount(), static_cast<size_t>(toS * clip.sampleRate));
  double sum = 0;
  // samples is interleaved over two channels, so index 2*i is the left channel of frame i.
  for (size_t i = first; i < last; ++i) sum += clip.samples[2 * i] * clip.samples[2 * i];
  return last > first ? sum / static_cast<double>(last - first) : 0;
}

TEST_F(MediaAssets, CountdownBeepsOnEachOfTheThreeSeconds) {
  std::string error;
  const auto count = kit::DecodeOggFile(kit::ResolveAssetPath("Sound\\Count123.ogg"), &error);
  ASSERT_NE(count, nullptr) << error;
  for (int second = 0; second < 3; ++second) {
    // In each second, 0.1 to 0.3 s must carry sound, and 0.5 to 0.9 s must be at least 100 times
    // quieter.
    const double beep = Energy(*count, second + 0.1, second + 0.3);
    const double gap = Energy(*count, second + 0.5, second + 0.9);
    EXPECT_GT(beep, 1e-4) << second;
    EXPECT_LT(gap, beep / 100) << second;
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A second run of the generator writes every one of these files byte for byte as the build did.
TEST(MediaAssetsGenerator, WritesTheSameBytesOnEveryRun) {
  // The process id keeps runs going at the same time from sharing one output folder.
  const std::string folder = "media_rerun_" + std::to_string(getpid());
  // Runs the generator into that folder, with its path quoted and its output discarded; any
  // non-zero exit fails the test.
  ASSERT_EQ(std::system((std::string("\"") + ASSETGEN_PATH + "\" " + folder + " >/dev/null").c_str()), 0);
  std::vector<std::string> names;
  // The rerun list covers each car's body and its two light images, the tyres, the other images,
  // the sounds and every paint file.
  for (const CarFiles& car : kCars) names.insert(names.end(), {car.body, car.lightOn, car.lightOff});
  for (const char* tyre : kTyres) names.push_back(tyre);
  for (const ImageFile& image : kImages) names.push_back(image.name);
  for (const SoundFile& sound : kSounds) names.push_back(sound.name);
  const std::vector<std::string> paints = PaintFiles();
  names.insert(names.end(), paints.begin(), paints.end());
  for (const std::string& name : names) {
    const std::string built = kit::ResolveAssetPath(name);
    const std::string again = kit::ResolveAssetPath(folder + "/" + name);
    // ResolveAssetPath must give a non-empty path for both the built copy and the rerun copy.
    ASSERT_FALSE(built.empty()) << name;
    ASSERT_FALSE(again.empty()) << name;
    // The whole files are compared byte for byte.
    EXPECT_TRUE(ReadAll(built) == ReadAll(again)) << name;
  }
  // The folder is removed only if the test gets this far; a failed ASSERT above leaves it in
  // place.
  std::filesystem::remove_all(folder);
}

}  // namespace
