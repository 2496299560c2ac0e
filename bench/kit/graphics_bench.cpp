// The cost of drawing a frame with the real renderer (SDL's off-screen driver unless a display is
// chosen): a menu-like frame of 10 stretched images and 20 texts, and a lit, fogged 3D scene.
// Each iteration waits for the GPU, so the times are whole frames.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/kit/image_files.h"

namespace {

int MakeImage(const std::string& dir, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  // Each byte comes from its index, so the image is not a flat colour.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + (i >> 10));
  const std::string path = dir + "/bench" + std::to_string(size) + ".png";
  WritePng(path, size, size, rgba);
  return LoadGraph(path.c_str());
}

// A 50,000-triangle terrain of textured squares, like a course.
std::string WriteTerrain(const std::string& dir) {
  // 158 × 158 = 24,964 quads, or 49,928 triangles, on 159 × 159 vertices. x runs from -3160 to
  // 3160, z from 0 to 6320, and height from -5 to 5.
  constexpr int kSide = 158;
  // The texture file bench256.png must already sit in the same folder when the model loads.
  std::string text = "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 1 {\n\t\"ground\" col(1 1 1 1) dif(0.8) "
                     "amb(0.6) tex(\"bench256.png\")\n}\nObject \"ground\" {\n\tvertex " +
                     std::to_string((kSide + 1) * (kSide + 1)) + " {\n";
  char line[160];
  for (int z = 0; z <= kSide; ++z) {
    for (int x = 0; x <= kSide; ++x) {
      std::snprintf(line, sizeof line, "\t\t%d %d %d\n", x * 40 - kSide * 20, ((x * 7 + z * 13) % 11) - 5, z * 40);
      text += line;
    }
  }
  text += "\t}\n\tface " + std::to_string(kSide * kSide) + " {\n";
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      const int a = z * (kSide + 1) + x;
      // Corners are a, the vertex below it (a+159), that vertex's right neighbour, and a+1. Each
      // square maps the whole texture.
      std::snprintf(line, sizeof line, "\t\t4 V(%d %d %d %d) M(0) UV(0 0 0 1 1 1 1 0)\n", a, a + kSide + 1,
                    a + kSide + 2, a + 1);
      text += line;
    }
  }
  text += "\t}\n}\nEof\n";
  const std::string path = dir + "/terrain.mqo";
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  return path;
}

// Its files live in a temporary folder that goes when the bench ends.
struct Scene {
  // Not copyable, because the destructor deletes the folder.
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir = MakeTempDir();
  bool ready = false;
  int images[10] = {};
  int fonts[2] = {};
  int terrain = -1;
  int smoke = -1;
};

// Images are made before the terrain because 32 << (i % 4) gives sizes 32, 64, 128 and 256, and
// the 256 image is the terrain's texture. It runs on first use, after DxLib_Init in main, so the
// handles are valid.
Scene& TheScene() {
  static Scene scene;
  if (!scene.ready) {
    Scene& s = scene;
    for (int i = 0; i < 10; ++i) s.images[i] = MakeImage(s.dir, 32 << (i % 4));
    s.fonts[0] = CreateFontToHandle(nullptr, 24, 6, DX_FONTTYPE_EDGE);
    s.fonts[1] = CreateFontToHandle(nullptr, 16, 6, DX_FONTTYPE_NORMAL);
    s.terrain = MV1LoadModel(WriteTerrain(s.dir).c_str());
    s.smoke = MakeImage(s.dir, 16);
    s.ready = true;
  }
  return scene;
}

void BM_MenuFrame(benchmark::State& state) {
  Scene& s = TheScene();
  int frame = 0;
  for (auto _ : state) {
    ClearDrawScreen();
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    // Ten 200×120 stretched images stepped diagonally, with alpha blending on.
    for (int i = 0; i < 10; ++i) DrawExtendGraph(i * 60, i * 40, i * 60 + 200, i * 40 + 120, s.images[i], TRUE);
    for (int i = 0; i < 20; ++i) {
      // The counters change every frame, so the strings differ from one iteration to the next; the
      // two fonts alternate.
      DrawFormatStringToHandle(20, 20 + i * 22, GetColor(255, 255, 255), s.fonts[i % 2], "総勝利数 %03d ＋%02d'%02d'%03d",
                               frame + i, i, i * 2, i * 3);
    }
    glFinish();
    ++frame;
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

void BM_RaceSceneFrame(benchmark::State& state) {
  Scene& s = TheScene();
  // Fog fades to white between 2000 and 15000. The terrain reaches z = 6320, well inside the far
  // plane.
  SetCameraNearFar(2.0f, 31000.0f);
  SetFogEnable(TRUE);
  SetFogColor(255, 255, 255);
  SetFogStartEnd(2000.0f, 15000.0f);
  SetCameraPositionAndTarget_UpVecY(VGet(0, 60, 100), VGet(0, 20, 800));
  for (auto _ : state) {
    ClearDrawScreen();
    MV1DrawModel(s.terrain);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    // 120 billboards of size 20, in 12 columns 5 units apart, at depths from 300 to 419.
    for (int i = 0; i < 120; ++i) DrawBillboard3D(VGet(i % 12 * 5.0f, 10, 300 + i), 0.5f, 0.5f, 20, 0, s.smoke, TRUE);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    for (int i = 0; i < 10; ++i) DrawFormatStringToHandle(20, 20 + i * 22, GetColor(255, 255, 0), s.fonts[0], "%d", i);
    glFinish();
  }
}
BENCHMARK(BM_RaceSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Overwrite is 0, so a driver already set in the environment wins, which is how a display gets
  // chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  // Window mode must be chosen before DxLib_Init.
  ChangeWindowMode(TRUE);
  if (DxLib_Init() != 0) return 1;
  SetDrawScreen(DX_SCREEN_BACK);
  benchmark::RunSpecifiedBenchmarks();
  DxLib_End();
  return 0;
}
