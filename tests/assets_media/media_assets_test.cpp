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
#include <vector>

#include "kit/core/image.h"
#include "kit/core/ogg_decode.h"
#include "kit/core/paths.h"
#include "kit/headless.h"
#include "kit/kit.h"

namespace {

// The game's car table as far as files go: body, lit and unlit light images, and the paint words
// by colour 0..9 (second paints only on the two-tone cars).
struct CarFiles {
  // Passed unchanged to MV1LoadModel and to kit::ResolveAssetPath, backslashes included.
  const char* body;
  // Must hold more than one pixel in fifty of strong red, while lightOff must hold none;
  // StrongRedPixels decides what counts.
  const char* lightOn;
  const char* lightOff;
  // Space-separated words in colour order 0..9; PaintFiles turns each word into a file name, so
  // "VintageRed" gives "Graph\\0VintageRed.png" as a C string.
  const char* paints;
  // Empty on single-tone cars: IsTwoTone looks only at the first character, and Words yields no
  // files from an empty string.
  const char* secondPaints;
};

// The array position is the id the tests print; the first test expects second paints at exactly
// ids 6, 7 and 15, so reordering entries must keep those three in place.
const CarFiles kCars[] = {
    {"Model\\FD3S.mqo", "Graph\\FD3S_light1.png", "Graph\\FD3S_light.png",
     "CompetitionYellowMica VintageRed Black InnocentBlueMica White Green TitanGray Mazenda Orenge SkyBlue", ""},
    {"Model\\NA1.mqo", "Graph\\NA1_light1.png", "Graph\\NA1_light.png",
     "VintageRed TitanGray Black GreenParl White DandelionYellow Orenge BlueParl BaySideBlue Pink", ""},
    {"Model\\80.mqo", "Graph\\80_light1.png", "Graph\\80_light.png",
     "White Silver Black VintageRed GreenParl DandelionYellow InnocentBlueMica Orenge SkyBlue DarkPearpleMica", ""},
    {"Model\\R34.mqo", "Graph\\R34_light1.png", "Graph\\R34_light.png",
     "BaySideBlue Jade White Silver Black Silica CompetitionYellowMica DarkPearpleMica DarkRed Pink", ""},
    {"Model\\CT9A.mqo", "Graph\\CT9A_light1.png", "Graph\\CT9A_light.png",
     "DandelionYellow WRBlueMica Silver Black Aizen VintageRed White Orenge SkyBlue DarkRed", ""},
    {"Model\\GDBC.mqo", "Graph\\GDBC_light1.png", "Graph\\GDBC_light.png",
     "WRBlueMica Black Silver White VintageRed DandelionYellow BlueParl Green DarkRed Pink", ""},
    {"Model\\AE86.mqo", "Graph\\86_light1.png", "Graph\\86_light.png",
     "White VintageRed Silver White CompetitionYellowMica WRBlueMica VintageRed Black Orenge Pink",
     "Black Black Black White CompetitionYellowMica WRBlueMica VintageRed Black Orenge Pink"},
    {"Model\\EA11R.mqo", "Graph\\EA11R_light1.png", "Graph\\EA11R_light.png",
     "VintageRed Silver GreenParl BlueParl Black SkyBlue CompetitionYellowMica WRBlueMica White Orenge",
     "Black Black Black Black Black SkyBlue CompetitionYellowMica WRBlueMica White Orenge"},
    {"Model\\FC3S.mqo", "Graph\\FC3S_light1.png", "Graph\\FC3S_light.png",
     "White Black TitanGray Silica VintageRed InnocentBlueMica GreenParl CompetitionYellowMica Orenge DarkRed", ""},
    {"Model\\ft86.mqo", "Graph\\FT86_light1.png", "Graph\\FT86_light.png",
     "White Black DarkRed CompetitionYellowMica BaySideBlue Greenparl Silver DarkPearpleMica Silica Pink", ""},
    {"Model\\HSV.mqo", "Graph\\HSV_light1.png", "Graph\\HSV_light.png",
     "Black White Silver VintageRed BaySideBlue DandelionYellow GreenParl Orenge BlueParl Pink", ""},
    {"Model\\R32.mqo", "Graph\\R32_light1.png", "Graph\\R32_light.png",
     "Black TitanGray White Silver DarkRed BaySideBlue VintageRed CompetitionYellowMica DarkPearpleMica Jade", ""},
    {"Model\\S15.mqo", "Graph\\S15_light1.png", "Graph\\S15_light.png",
     "White Silver InnocentBlueMica VintageRed Black CompetitionYellowMica DarkRed Green Silica DarkPearpleMica", ""},
    {"Model\\CZ9A.mqo", "Graph\\CZ9A_light1.png", "Graph\\CZ9A_light.png",
     "VintageRed WRBlueMica Silver Black White TitanGray DandelionYellow Aizen Green Pink", ""},
    {"Model\\AP1.mqo", "Graph\\AP1_light1.png", "Graph\\AP1_light.png",
     "Silver Black VintageRed BlueParl DandelionYellow White BaySideBlue Orenge RimeGreen DarkRed", ""},
    {"Model\\S13.mqo", "Graph\\S13_light1.png", "Graph\\S13_light.png",
     "RimeGreen Silver White BlueParl DarkRed Black TitanGray CompetitionYellowMica InnocentBlueMica Silica",
     "TitanGray TitanGray Silica BlueParl DarkRed Black TitanGray CompetitionYellowMica InnocentBlueMica Silica"},
    {"Model\\Z33.mqo", "Graph\\Z33_light1.png", "Graph\\Z33_light.png",
     "VintageRed WRBlueMica Orenge White Silver Black DarkPearpleMica DarkRed Jade Pink", ""},
    {"Model\\Acty.mqo", "Graph\\acty_light1.png", "Graph\\acty_light.png",
     "White Silver Black VintageRed WRBlueMica CompetitionYellowMica RimeGreen Mazenda Orenge Pink", ""},
};

// The tyre models in both spellings of the race and the front end.
const char* const kTyres[] = {"Model\\tire_L.mqo",  "Model\\tire_R.mqo",  "Model\\tire2_L.mqo", "Model\\tire2_R.mqo",
                              "Model\\Tire_L.mqo",  "Model\\Tire_R.mqo",  "Model\\Tire2_L.mqo", "Model\\Tire2_R.mqo"};

// Images other than cars' and course maps, at the size they are drawn (0: any size).
struct ImageFile {
  const char* name;
  // A width of 0 means the image only has to load; neither dimension is checked then, whatever
  // height says.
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
  // Milliseconds; the sound test only requires the decoded clip to run longer than max(loopMs, 0),
  // so -1 and 0 both ask just for a non-empty clip, while 21304 asks for more than 21.304 seconds.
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

std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Any non-empty secondPaints counts, and this choice decides whether the texture-slot test expects
// slot 2 present or absent.
bool IsTwoTone(const CarFiles& car) { return car.secondPaints[0] != '\0'; }

// Duplicates are kept: a paint shared by several cars, or listed twice for one car, appears once
// per use, so it is loaded and compared that many times.
std::vector<std::string> PaintFiles() {
  std::vector<std::string> files;
  for (const CarFiles& car : kCars)
    for (const char* list : {car.paints, car.secondPaints})
      for (const std::string& word : Words(list)) files.push_back("Graph\\0" + word + ".png");
  return files;
}

// Every test in the fixture gets HeadlessReset, then DxLib_Init, and ends with DxLib_End; the
// generator test at the bottom uses neither.
class MediaAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }

  static std::shared_ptr<const kit::ImagePixels> Image(const std::string& name) {
    const int handle = LoadGraph(name.c_str());
    // EXPECT rather than ASSERT, so a failed load still reports the name and the pixels are still
    // fetched; every caller checks the returned pointer before reading it.
    EXPECT_NE(handle, -1) << name;
    return kit::GetImagePixels(handle);
  }
};

TEST_F(MediaAssets, CarTableHasTenPaintsPerCarAndSecondPaintsOnTheTwoToneCarsOnly) {
  for (size_t id = 0; id < std::size(kCars); ++id) {
    EXPECT_EQ(Words(kCars[id].paints).size(), 10u) << id;
    // The two-tone ids are written out here rather than taken from IsTwoTone, so the table and
    // this list check each other.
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
    // Compares every byte with the same channel of the first pixel: i % 4 picks the channel, so i
    // = 9 (pixel 2, green) is checked against p[1]. Starting at 4 skips pixel 0 itself.
    for (size_t i = 4; i < p.size(); ++i) ASSERT_EQ(p[i], p[i % 4]) << name;
    // The paint must also be fully opaque, judged at pixel 0's alpha, which the loop has made
    // every pixel's.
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
  const PaintLook looks[] = {
      {"White", -1, 230, 255},     {"Black", -1, 0, 40},        {"Silver", -1, 160, 220},
      {"TitanGray", -1, 80, 140},  {"VintageRed", 0, 0, 255},   {"DarkRed", 0, 0, 255},
      {"Green", 1, 0, 255},        {"BaySideBlue", 2, 0, 255},  {"WRBlueMica", 2, 0, 255},
      {"SkyBlue", 2, 0, 255},      {"Orenge", 0, 0, 255},       {"RimeGreen", 1, 0, 255},
  };
  for (const PaintLook& look : looks) {
    const auto pixels = Image(std::string("Graph\\0") + look.word + ".png");
    ASSERT_NE(pixels, nullptr) << look.word;
    // Only the first pixel is read, relying on the solid-colour test to hold every pixel equal.
    const uint8_t* c = pixels->rgba.data();
    if (look.dominant < 0) {
      // Brightness is the integer mean of red, green and blue: a grey at (190, 192, 195) gives
      // 192, inside Silver's 160..220.
      const int brightness = (c[0] + c[1] + c[2]) / 3;
      EXPECT_GE(brightness, look.minBrightness) << look.word;
      EXPECT_LE(brightness, look.maxBrightness) << look.word;
      // A grey also needs its channels within 20 of each other; uint8_t values promote to int, so
      // the difference cannot wrap.
      EXPECT_LE(std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}), 20) << look.word;
    } else {
      for (int k = 0; k < 3; ++k) {
        if (k == look.dominant) continue;
        // Strictly greater than each of the other two channels, so a tie with either one fails.
        EXPECT_GT(c[look.dominant], c[k]) << look.word;
      }
    }
  }
}

// Counts pixels with red above 200 and green and blue both below 100, stepping one RGBA pixel at a
// time.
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
    // More than a fiftieth of the lit image must be strong red: a 256 by 128 image has 32768
    // pixels, so it needs at least 656.
    EXPECT_GT(StrongRedPixels(*on), on->width * on->height / 50) << car.lightOn;
  }
}

uint8_t AlphaAt(const kit::ImagePixels& image, int x, int y) {
  // Row-major RGBA with alpha as the fourth byte: x = 3, y = 2 in a 150-wide image reads byte (2 *
  // 150 + 3) * 4 + 3 = 1215.
  return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

TEST_F(MediaAssets, SelectionBoxIsAnOutlineAroundAClearCentre) {
  const auto box = Image("Graph\\typebox.png");
  ASSERT_NE(box, nullptr);
  // Centre fully transparent, top-left corner and the middle of the right edge fully opaque, so a
  // 150 by 100 box is probed at (75, 50), (0, 0) and (149, 50).
  EXPECT_EQ(AlphaAt(*box, box->width / 2, box->height / 2), 0);
  EXPECT_EQ(AlphaAt(*box, 0, 0), 255);
  EXPECT_EQ(AlphaAt(*box, box->width - 1, box->height / 2), 255);
}

TEST_F(MediaAssets, SmokeIsAWhitePuffFadingToClearEdges) {
  const auto smoke = Image("Graph\\smoke.png");
  ASSERT_NE(smoke, nullptr);
  // Integer halves: on a 64-pixel-wide image cx is 32, and the fading probe at cx + 64 * 3 / 8
  // lands at x = 56, between centre and edge.
  const int cx = smoke->width / 2, cy = smoke->height / 2;
  EXPECT_GT(AlphaAt(*smoke, cx, cy), 128);
  EXPECT_EQ(AlphaAt(*smoke, 0, 0), 0);
  EXPECT_GT(AlphaAt(*smoke, cx, cy), AlphaAt(*smoke, cx + smoke->width * 3 / 8, cy));
  const uint8_t* centre = &smoke->rgba[(static_cast<size_t>(cy) * smoke->width + cx) * 4];
  // The centre counts as white when even its darkest channel is at least 240.
  EXPECT_GE(std::min({centre[0], centre[1], centre[2]}), 240);
}

TEST_F(MediaAssets, EveryCarBodyHasItsTextureSlots) {
  for (size_t id = 0; id < std::size(kCars); ++id) {
    const int body = MV1LoadModel(kCars[id].body);
    ASSERT_NE(body, -1) << kCars[id].body;
    // Materials 0 and 1 must use textures 0 and 1; material 2 uses texture 2 only on two-tone
    // bodies, and the call must return -1 for it on the rest.
    EXPECT_EQ(MV1GetMaterialDifMapTexture(body, 0), 0) << kCars[id].body;
    EXPECT_EQ(MV1GetMaterialDifMapTexture(body, 1), 1) << kCars[id].body;
    if (IsTwoTone(kCars[id])) {
      EXPECT_EQ(MV1GetMaterialDifMapTexture(body, 2), 2) << kCars[id].body;
    } else {
      EXPECT_EQ(MV1GetMaterialDifMapTexture(body, 2), -1) << kCars[id].body;
    }
    MV1DeleteModel(body);
  }
}

TEST_F(MediaAssets, EveryCarBodyHasFiveFrames) {
  for (const CarFiles& car : kCars) {
    const int body = MV1LoadModel(car.body);
    ASSERT_NE(body, -1) << car.body;
    // Frames are counted from 0: frame 4 can be hidden and frame 5 cannot, which pins the count at
    // exactly five.
    EXPECT_EQ(MV1SetFrameVisible(body, 4, FALSE), 0) << car.body;
    EXPECT_EQ(MV1SetFrameVisible(body, 5, FALSE), -1) << car.body;
    MV1DeleteModel(body);
  }
}

TEST_F(MediaAssets, EveryTyreSpellingLoads) {
  for (const char* tyre : kTyres) {
    const int model = MV1LoadModel(tyre);
    EXPECT_NE(model, -1) << tyre;
    MV1DeleteModel(model);
  }
}

TEST_F(MediaAssets, EverySoundLoadsAndRunsPastItsLoopPoint) {
  for (const SoundFile& file : kSounds) {
    // First through the game-facing loader, then decoded directly so the length can be measured.
    EXPECT_NE(LoadSoundMem(file.name, 3), -1) << file.name;
    std::string error;
    const auto clip = kit::DecodeOggFile(kit::ResolveAssetPath(file.name), &error);
    ASSERT_NE(clip, nullptr) << file.name << ": " << error;
    // Clip length in milliseconds: 441000 frames at 44100 Hz give 10000.
    const double ms = 1000.0 * static_cast<double>(clip->FrameCount()) / clip->sampleRate;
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
  // The start frame is the time times the sample rate, truncated; 1.0 s at 44100 Hz begins at
  // frame 44100.
  const size_t first = static_cast<size_t>(fromS * clip.sampleRate);
  // The end is clamped to the clip's length, so a span running past the end averages only the
  // frames that exist.
  const size_t last = std::min(clip.FrameCount(), static_cast<size_t>(toS * clip.sampleRate));
  double sum = 0;
  // Samples are interleaved in pairs, so frame i's left sample sits at index 2 * i.
  for (size_t i = first; i < last; ++i) sum += clip.samples[2 * i] * clip.samples[2 * i];
  // A span that starts at or beyond the end gives 0 rather than a division by zero.
  return last > first ? sum / static_cast<double>(last - first) : 0;
}

TEST_F(MediaAssets, CountdownBeepsOnEachOfTheThreeSeconds) {
  std::string error;
  const auto count = kit::DecodeOggFile(kit::ResolveAssetPath("Sound\\Count123.ogg"), &error);
  ASSERT_NE(count, nullptr) << error;
  for (int second = 0; second < 3; ++second) {
    // Each beep is sought in the first 0.2 s of its second, the silence in 0.5 to 0.9 s.
    const double beep = Energy(*count, second, second + 0.2);
    const double gap = Energy(*count, second + 0.5, second + 0.9);
    EXPECT_GT(beep, 0.01) << second;
    // The gap must carry less than a hundredth of the beep's energy, so a beep that rings on past
    // half a second fails.
    EXPECT_LT(gap, beep / 100) << second;
  }
}

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A second run of the generator writes every one of these files byte for byte as the build did.
TEST(MediaAssetsGenerator, WritesTheSameBytesOnEveryRun) {
  // A process-specific folder in the working directory, so parallel runs do not write over each
  // other.
  const std::string folder = "media_rerun_" + std::to_string(getpid());
  // The generator path is quoted for spaces, its output discarded; only a zero exit status counts
  // as success.
  ASSERT_EQ(std::system((std::string("\"") + ASSETGEN_PATH + "\" " + folder + " >/dev/null").c_str()), 0);
  std::vector<std::string> names;
  // The names cover every table in this file: car bodies and light images, tyres, images, sounds,
  // and below, paints with their duplicates.
  for (const CarFiles& car : kCars) names.insert(names.end(), {car.body, car.lightOn, car.lightOff});
  for (const char* tyre : kTyres) names.push_back(tyre);
  for (const ImageFile& image : kImages) names.push_back(image.name);
  for (const SoundFile& sound : kSounds) names.push_back(sound.name);
  const std::vector<std::string> paints = PaintFiles();
  names.insert(names.end(), paints.begin(), paints.end());
  for (const std::string& name : names) {
    const std::string built = kit::ResolveAssetPath(name);
    const std::string again = kit::ResolveAssetPath(folder + "/" + name);
    ASSERT_FALSE(built.empty()) << name;
    // Both paths must resolve before comparing, since two unreadable files would read as equal
    // empty strings.
    ASSERT_FALSE(again.empty()) << name;
    EXPECT_TRUE(ReadAll(built) == ReadAll(again)) << name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
