// The images of Graph/ other than the course maps: paints, car lights, tyre smoke, the meter, the
// race banners and result panel, and the menu screens, each at the size the game draws it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/assetgen/asset_writers.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/media_parts.h"

namespace assetgen {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{10, 10, 16, 255};

struct PaintColour {
  const char* word;
  Rgba colour;
};

// The body colours by the word the paint files are named with.
constexpr PaintColour kPaintColours[] = {
    {"CompetitionYellowMica", {250, 200, 20, 255}}, {"VintageRed", {185, 20, 30, 255}},
    {"Black", {16, 16, 20, 255}},                   {"InnocentBlueMica", {40, 80, 170, 255}},
    {"White", {245, 245, 245, 255}},                {"Green", {30, 140, 60, 255}},
    {"TitanGray", {105, 110, 115, 255}},            {"Mazenda", {200, 30, 140, 255}},
    {"Orenge", {245, 120, 20, 255}},                {"SkyBlue", {110, 180, 235, 255}},
    {"GreenParl", {20, 110, 80, 255}},              {"DandelionYellow", {255, 215, 0, 255}},
    {"BlueParl", {30, 60, 150, 255}},               {"BaySideBlue", {30, 90, 200, 255}},
    {"Pink", {245, 150, 190, 255}},                 {"Silver", {190, 192, 198, 255}},
    {"DarkPearpleMica", {70, 30, 90, 255}},         {"Jade", {60, 140, 120, 255}},
    {"Silica", {170, 182, 176, 255}},               {"DarkRed", {110, 15, 20, 255}},
    {"WRBlueMica", {20, 50, 150, 255}},             {"Aizen", {75, 80, 90, 255}},
    {"RimeGreen", {150, 210, 60, 255}},
};

// Writes one flat 16 x 16 picture per distinct paint word, named with a leading 0. A word missing
// from kPaintColours is reported on stderr and makes the result false, but the remaining words are
// still written.
bool WritePaints(const std::string& graph) {
  bool ok = true;
  for (const std::string& word : DistinctPaintWords()) {
    const PaintColour* found = nullptr;
    for (const PaintColour& p : kPaintColours)
      if (word == p.word) found = &p;
    if (!found) {
      std::fprintf(stderr, "assetgen: no colour for paint %s\n", word.c_str());
      ok = false;
      continue;
    }
    // The &= operator does not short-circuit, so a failed write does not stop the later ones.
    ok &= WritePng(graph + "0" + word + ".png", MakePicture(16, 16, found->colour));
  }
  return ok;
}

// The light texture: its left half is the nose (headlights, grille), its right half the tail
// (tail lights, lit red or dark). Round or square lamps by car, for a little variety.
Picture LightPicture(int car, bool lit) {
  Picture p = MakePicture(64, 32, Rgba{55, 57, 62, 255});
  // Even car indices get round headlamps, odd ones square ones.
  const bool round = car % 2 == 0;
  // In the left half, the dark block sits under the lamps. Each side then gets a lamp at x 2 or 22
  // with an amber strip below it.
  FillRect(p, 10, 20, 22, 28, kInk);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 2 : 22;
    if (round) {
      FillCircle(p, x + 4.0f, 9.0f, 4.5f, Rgba{250, 250, 235, 255});
    } else {
      FillRect(p, x, 5, x + 8, 13, Rgba{250, 250, 235, 255});
    }
    FillRect(p, x + 1, 15, x + 7, 17, Rgba{255, 170, 40, 255});
  }
  const Rgba tail = lit ? Rgba{255, 40, 30, 255} : Rgba{105, 18, 18, 255};
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 33 : 53;
    // The lit glow is a wider translucent rectangle painted before the lamp, so the lamp body and
    // its white highlight go on top of it.
    if (lit) FillRect(p, x - 2, 3, x + 11, 16, Rgba{255, 80, 60, 110});
    FillRect(p, x, 5, x + 9, 14, tail);
    FillRect(p, x + 2, 7, x + 4, 12, Rgba{230, 230, 230, 255});
  }
  FillRect(p, 43, 19, 53, 25, Rgba{225, 225, 215, 255});
  return p;
}

bool WriteLights(const std::string& graph) {
  bool ok = true;
  // Two pictures per car under its light stem: _light unlit and _light1 lit.
  for (int car = 0; car < kCarCount; ++car) {
    const std::string stem = graph + kCarAssets[car].light;
    ok &= WritePng(stem + "_light.png", LightPicture(car, false));
    ok &= WritePng(stem + "_light1.png", LightPicture(car, true));
  }
  return ok;
}

// A soft white puff: a few overlapping round clouds fading out to the edge.
Picture SmokePicture() {
  // Only alpha varies; the colour stays white across the picture.
  Picture p = MakePicture(64, 64, Rgba{255, 255, 255, 0});
  const float blobs[4][3] = {{32, 32, 24}, {24, 28, 15}, {40, 27, 14}, {33, 40, 14}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float density = 0;
      for (const auto& b : blobs) {
        // d is the pixel centre's distance from a blob's centre in units of that blob's radius.
        // Each blob adds (1 - d^2)^2 inside its radius, so a pixel half a radius from only one
        // blob gets 0.5625, which gives alpha 0.45 x 220 = 99 after the 0.8 factor.
        const float d = std::hypot(x + 0.5f - b[0], y + 0.5f - b[1]) / b[2];
        if (d < 1) density += (1 - d * d) * (1 - d * d);
      }
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
      // Summed density is capped at 1, so overlapping blobs never exceed alpha 220.
      px[3] = static_cast<uint8_t>(std::lround(std::fmin(1.0f, density * 0.8f) * 220));
    }
  return p;
}

// The tachometer face: 0 to 9 (x1000 rpm) from the rest angle, pointing down, clockwise to the
// stop, red from 7.5; the needle turns about the centre.
Picture MeterPicture() {
  // The picture is 184 square with its centre c at 92. The light disc of radius 91 under the dark
  // one of 87 leaves a 4-pixel ring.
  constexpr float kRest = 1.570796f, kStop = 6.310796f, c = 92;
  Picture p = MakePicture(184, 184, kClear);
  FillCircle(p, c, c, 91, Rgba{190, 190, 200, 255});
  FillCircle(p, c, c, 87, Rgba{18, 20, 28, 235});
  // angleOf is linear in the reading: 0 gives kRest, 9 gives kStop and 4.5 the angle halfway
  // between. Because rows grow downward, growing angles turn clockwise on screen.
  auto angleOf = [&](float value) { return kRest + (kStop - kRest) * value / 9.0f; };
  // The red zone is short radial strokes every 0.05 between radii 74 and 84. They are drawn before
  // the ticks, so the ticks stay on top.
  for (float v = 7.5f; v < 9.0f; v += 0.05f) {
    const float a = angleOf(v);
    DrawLine(p, c + 74 * std::cos(a), c + 74 * std::sin(a), c + 84 * std::cos(a), c + 84 * std::sin(a), 3,
             Rgba{220, 30, 30, 255});
  }
  // Nineteen ticks at half-thousand steps. Even ticks are whole numbers: they start further in
  // (radius 70), are thicker and carry a numeral at radius 57, red for 8 and 9 (ticks 16 and 18).
  for (int tick = 0; tick <= 18; ++tick) {
    const float a = angleOf(tick * 0.5f);
    const float inner = tick % 2 == 0 ? 70.0f : 77.0f;
    DrawLine(p, c + inner * std::cos(a), c + inner * std::sin(a), c + 84 * std::cos(a), c + 84 * std::sin(a),
             tick % 2 == 0 ? 3.0f : 1.5f, kWhite);
    if (tick % 2 == 0) {
      const Rgba colour = tick >= 16 ? Rgba{255, 70, 60, 255} : kWhite;
      DrawTextCentred(p, std::to_string(tick / 2), static_cast<int>(c + 57 * std::cos(a)),
                      static_cast<int>(c + 57 * std::sin(a)), 16, colour, kInk, 1, 30);
    }
  }
  DrawTextCentred(p, "x1000rpm", 122, 112, 10, Rgba{200, 200, 210, 255}, kInk, 1, 60);
  FillCircle(p, c, c, 6, Rgba{200, 30, 30, 255});
  return p;
}

// A race banner: a dark band with bright rules and big edged text.
Picture BannerPicture(int width, int height, const std::string& text, Rgba colour) {
  // Both rules are three pixels deep, and the band leaves a one-pixel clear gap under the top rule
  // and above the bottom one.
  Picture p = MakePicture(width, height, kClear);
  FillGradient(p, 0, 4, width, height - 4, Rgba{0, 0, 0, 150}, Rgba{20, 20, 30, 200});
  FillRect(p, 0, 0, width, 3, colour);
  FillRect(p, 0, height - 3, width, height, colour);
  // DrawTextCentred gets height - 12 and width - 16 from the banner size, which is 33 and 364 for
  // a 380 x 45 banner.
  DrawTextCentred(p, text, width / 2, height / 2, height - 12, colour, kInk, 2, width - 16);
  return p;
}

bool WriteRaceImages(const std::string& graph) {
  const Rgba yellow{255, 220, 40, 255}, red{255, 60, 50, 255}, cyan{60, 230, 255, 255}, orange{255, 140, 40, 255};
  // Every PNG is attempted even if an earlier one failed, and the result is false if any of them
  // failed.
  bool ok = WritePng(graph + "smoke.png", SmokePicture());
  ok &= WritePng(graph + "meter1.png", MeterPicture());
  ok &= WritePng(graph + "TIME.png", BannerPicture(300, 45, "TIME", yellow));
  // The game names the file with its old spelling; the picture says the word.
  ok &= WritePng(graph + "EXTENTION.png", BannerPicture(380, 45, "EXTENSION", yellow));
  ok &= WritePng(graph + "lapstogo.png", BannerPicture(380, 45, "LAPS TO GO", orange));
  ok &= WritePng(graph + "finallap.png", BannerPicture(380, 45, "FINAL LAP", red));
  ok &= WritePng(graph + "FINISH!.png", BannerPicture(380, 50, "FINISH!", cyan));
  ok &= WritePng(graph + "YOU WIN.png", BannerPicture(380, 50, "YOU WIN", yellow));
  ok &= WritePng(graph + "YOU LOSE.png", BannerPicture(380, 50, "YOU LOSE", Rgba{120, 160, 255, 255}));
  ok &= WritePng(graph + "TIME IS UP.png", BannerPicture(380, 50, "TIME IS UP", red));
  ok &= WritePng(graph + "GAME OVER.png", BannerPicture(380, 50, "GAME OVER", red));
  ok &= WritePng(graph + "RESULT.png", BannerPicture(360, 50, "RESULT", Rgba{255, 60, 60, 255}));
  // The result panel is a translucent dark fill, 360 wide like the RESULT banner, with a 3-pixel
  // red frame.
  Picture panel = MakePicture(360, 260, Rgba{10, 12, 24, 190});
  FrameRect(panel, 0, 0, 360, 260, 3, Rgba{255, 60, 60, 255});
  ok &= WritePng(graph + "RESULTback.png", panel);
  return ok;
}

// A scene behind the menus: a sky gradient, two rows of hills and a road running to the horizon.
struct Scenery {
  // The sky runs from skyTop to skyHorizon. hillPhase shifts the far hill line and, doubled, the
  // near one, so each scene gets its own skyline.
  Rgba skyTop, skyHorizon, farHills, nearHills, road;
  float hillPhase;
  bool stars;
};

Picture SceneryPicture(const Scenery& s) {
  Picture p = MakePicture(640, 480, kInk);
  FillGradient(p, 0, 0, 640, 260, s.skyTop, s.skyHorizon);
  if (s.stars) {
    // A fixed seed puts the 120 stars on the same pixels every run. Each coordinate takes the
    // upper bits of a linear congruential step, and rows are kept within the top 200.
    uint32_t seed = 12345;
    for (int i = 0; i < 120; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const int x = static_cast<int>(seed >> 8) % 640;
      seed = seed * 1664525u + 1013904223u;
      const int y = static_cast<int>(seed >> 8) % 200;
      Blend(p, x, y, kWhite, 0.8f);
    }
  }
  // In each column, the far hills fill from a line between rows 165 and 265 down to the bottom.
  // The near hills then fill from a line between 228 and 272 and are painted over the far ones.
  for (int x = 0; x < 640; ++x) {
    const float far = 215 - 35 * std::sin(x * 0.013f + s.hillPhase) - 15 * std::sin(x * 0.041f);
    const float near = 250 - 22 * std::sin(x * 0.021f + 2 * s.hillPhase);
    FillRect(p, x, static_cast<int>(far), x + 1, 480, s.farHills);
    FillRect(p, x, static_cast<int>(near), x + 1, 480, s.nearHills);
  }
  // The road is a trapezoid 40 pixels wide at row 250 that widens to 560 at the bottom.
  const float road[] = {300, 250, 340, 250, 600, 480, 40, 480};
  FillPolygon(p, road, 4, s.road);
  // Six centre dashes whose rows grow with t squared, so they lengthen and thicken toward the
  // viewer. Dash 0 spans rows 250.4 to 253.3 at width 1.6, and dash 5 spans rows 425.4 to 459.0 at
  // width 5.8.
  for (int i = 0; i < 6; ++i) {
    const float t0 = i / 6.0f + 0.04f, t1 = t0 + 0.08f;
    DrawLine(p, 320, 250 + 230 * t0 * t0, 320, 250 + 230 * t1 * t1, 1 + 5 * t1, Rgba{240, 240, 220, 255});
  }
  return p;
}

bool WriteMenuImages(const std::string& graph) {
  const Rgba title{255, 255, 255, 255}, edge{180, 20, 30, 255};
  Picture titleScreen = SceneryPicture({{10, 10, 40, 255}, {250, 120, 60, 255}, {60, 40, 80, 255},
                                        {25, 20, 40, 255}, {50, 50, 58, 255}, 0.7f, true});
  DrawTextCentred(titleScreen, "VELTRANE", 320, 130, 96, title, edge, 4, 600);
  bool ok = WritePng(graph + "TITTLE VELTRANE.png", titleScreen);

  Picture modePanel = MakePicture(240, 120, Rgba{0, 0, 0, 170});
  FrameRect(modePanel, 0, 0, 240, 120, 3, Rgba{255, 200, 40, 255});
  ok &= WritePng(graph + "TITTLEback.png", modePanel);

  Picture back = MakePicture(640, 480, kInk);
  FillGradient(back, 0, 0, 640, 480, Rgba{30, 30, 60, 255}, Rgba{5, 5, 12, 255});
  // Translucent diagonal stripes 60 pixels apart, each leaning 300 pixels to the right over the
  // full height. Starting at i = -8 lets stripes whose foot lies off the left edge still cross the
  // picture.
  for (int i = -8; i < 16; ++i)
    DrawLine(back, i * 60.0f, 480, i * 60.0f + 300, 0, 14, Rgba{255, 255, 255, 14});
  // A faint watermark: the text is at alpha 40 with a zero-width edge.
  DrawTextCentred(back, "VELTRANE", 320, 250, 72, Rgba{255, 255, 255, 40}, Rgba{0, 0, 0, 0}, 0, 600);
  ok &= WritePng(graph + "VELTRANEback.png", back);

  // One scene for each entry of backNames, in the same order; entries 2 and 5 have stars.
  const Scenery courses[6] = {
      {{70, 140, 230, 255}, {190, 220, 250, 255}, {70, 130, 90, 255}, {40, 110, 50, 255}, {70, 70, 75, 255}, 0.0f, false},
      {{60, 40, 110, 255}, {250, 150, 70, 255}, {110, 70, 80, 255}, {60, 40, 60, 255}, {60, 55, 60, 255}, 1.3f, false},
      {{5, 5, 20, 255}, {30, 40, 90, 255}, {25, 30, 50, 255}, {10, 12, 25, 255}, {35, 35, 45, 255}, 2.1f, true},
      {{150, 190, 230, 255}, {240, 240, 250, 255}, {200, 210, 225, 255}, {235, 240, 245, 255}, {90, 90, 100, 255}, 0.4f, false},
      {{20, 60, 90, 255}, {120, 200, 200, 255}, {30, 90, 80, 255}, {20, 60, 40, 255}, {50, 60, 60, 255}, 2.6f, false},
      {{40, 0, 30, 255}, {200, 40, 60, 255}, {60, 10, 30, 255}, {25, 5, 15, 255}, {30, 25, 30, 255}, 3.3f, true},
  };
  const char* backNames[6] = {"beginnerback", "advancedback", "expertback", "beginnerback2", "advancedback2", "expertback2"};
  for (int i = 0; i < 6; ++i) ok &= WritePng(graph + backNames[i] + ".png", SceneryPicture(courses[i]));
  return ok;
}

// A logo: a rounded badge in the given colour with the name across it.
Picture LogoPicture(const std::string& name, Rgba colour) {
  Picture p = MakePicture(150, 100, kClear);
  // A rectangle 64 high with circles of radius 32 centred on its ends gives the rounded badge. The
  // translucent white strip across its top is a highlight.
  FillRect(p, 8, 18, 142, 82, colour);
  FillCircle(p, 8, 50, 32, colour);
  FillCircle(p, 142, 50, 32, colour);
  FillRect(p, 8, 24, 142, 30, Rgba{255, 255, 255, 60});
  DrawTextCentred(p, name, 75, 50, 30, kWhite, kInk, 2, 146);
  return p;
}

// A handling type's picture: a car in side view and its grip and drift ratings out of five.
Picture TypePicture(const std::string& name, Rgba colour, int grip, int drift) {
  Picture p = MakePicture(290, 200, Rgba{0, 0, 0, 150});
  FrameRect(p, 0, 0, 290, 200, 3, colour);
  const float body[] = {30, 100, 60, 78, 110, 74, 150, 48, 210, 48, 245, 74, 265, 80, 265, 100};
  FillPolygon(p, body, 8, colour);
  // Each wheel is a dark disc of radius 16 with a grey hub of radius 7 painted over it.
  FillCircle(p, 80, 102, 16, kInk);
  FillCircle(p, 220, 102, 16, kInk);
  FillCircle(p, 80, 102, 7, Rgba{200, 200, 200, 255});
  FillCircle(p, 220, 102, 7, Rgba{200, 200, 200, 255});
  DrawText(p, name, 12, 8, 22, kWhite, 200);
  const char* labels[2] = {"GRIP", "DRIFT"};
  const int ratings[2] = {grip, drift};
  for (int row = 0; row < 2; ++row) {
    const int y = 132 + row * 30;
    DrawText(p, labels[row], 14, y, 18, kWhite, 80);
    // Five 28-wide boxes at a 34-pixel pitch from x 100. The first rating boxes take the type
    // colour and the rest are grey, so grip 4 fills four.
    for (int k = 0; k < 5; ++k)
      FillRect(p, 100 + k * 34, y + 2, 128 + k * 34, y + 20, k < ratings[row] ? colour : Rgba{80, 80, 80, 255});
  }
  return p;
}

bool WriteSelectionImages(const std::string& graph) {
  // Each handling type's colour is shared by its logo and its picture.
  const Rgba mild{0, 100, 255, 255}, balance{70, 200, 0, 255}, dynamic{255, 100, 0, 255};
  bool ok = WritePng(graph + "beginnerlogo.png", LogoPicture("BEGINNER", Rgba{40, 160, 60, 255}));
  ok &= WritePng(graph + "advancelogo.png", LogoPicture("ADVANCE", Rgba{230, 140, 20, 255}));
  ok &= WritePng(graph + "expertlogo.png", LogoPicture("EXPERT", Rgba{200, 30, 40, 255}));
  ok &= WritePng(graph + "mildlogo.png", LogoPicture("MILD", mild));
  ok &= WritePng(graph + "balancelogo.png", LogoPicture("BALANCE", balance));
  ok &= WritePng(graph + "dynamiclogo.png", LogoPicture("DYNAMIC", dynamic));
  ok &= WritePng(graph + "mild.png", TypePicture("MILD", mild, 5, 2));
  ok &= WritePng(graph + "balance.png", TypePicture("BALANCE", balance, 4, 4));
  ok &= WritePng(graph + "dynamic.png", TypePicture("DYNAMIC", dynamic, 2, 5));
  // A 5-pixel yellow frame on a clear picture the same size as the logos.
  Picture box = MakePicture(150, 100, kClear);
  FrameRect(box, 0, 0, 150, 100, 5, Rgba{255, 230, 0, 255});
  ok &= WritePng(graph + "typebox.png", box);
  return ok;
}

}  // namespace

bool GenerateImages(const std::string& root) {
  const std::string graph = root + "/Graph/";
  // Each group's result goes into its own variable, so all five groups always run. Chaining the
  // calls with && directly would skip the groups after a failure.
  const bool paints = WritePaints(graph);
  const bool lights = WriteLights(graph);
  const bool race = WriteRaceImages(graph);
  const bool menus = WriteMenuImages(graph);
  const bool selection = WriteSelectionImages(graph);
  return paints && lights && race && menus && selection;
}

}  // namespace assetgen
