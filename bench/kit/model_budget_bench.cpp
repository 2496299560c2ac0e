// The costliest models within the geometry bounds, each loaded whole with its collision data set
// up on the calling thread, from a file the bench writes first and pads to the model file limit as
// a modeller pads it with a thumbnail: a smooth field of textured quads (a course's shape), a mesh
// whose every vertex joins 64 faces (smoothing's worst), a heap of triangles on one spot (the
// collision hierarchy's worst) and one drawn in every mesh the bounds allow. Each should take about
// a quarter of a second on one core at most.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "kit/core/model/mqo_loader.h"
#include "kit/headless.h"
#include "kit/kit.h"

namespace {

using kit::mqo::kMaxMeshes;
using kit::mqo::kMaxTriangles;
using kit::mqo::kMaxVertices;

constexpr size_t kFileLimit = size_t{16} << 20;  // the model file limit

std::string Vertex(double x, double y, double z) {
  char line[96];
  std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", x, y, z);
  return line;
}

std::string Uv(double u, double v) {
  char pair[32];
  std::snprintf(pair, sizeof pair, " %.5f %.5f", u, v);
  return pair;
}

std::string Materials(int count) {
  std::string text = "Material " + std::to_string(count) + " {\n";
  for (int i = 0; i < count; ++i) text += "\t\"m" + std::to_string(i) + "\" col(1 1 1 1) dif(0.8) amb(0.6) power(5)\n";
  return text + "}\n";
}

std::string Corners(std::initializer_list<int> v) {
  std::string text = "\t\t" + std::to_string(v.size()) + " V(";
  for (int i : v) text += std::to_string(i) + " ";
  text.back() = ')';
  return text;
}

// An object of kMaxVertices vertices, the first `used` of them placed by `at`, and the given faces.
template <typename At>
std::string Object(int used, At at, int faces, const std::string& faceLines) {
  std::string text = "Object \"o\" {\n\tshading 1\n\tfacet 59.5\n\tvertex " + std::to_string(kMaxVertices) + " {\n";
  for (int i = 0; i < kMaxVertices; ++i) text += i < used ? at(i) : Vertex(0, 0, 0);
  return text + "\t}\n\tface " + std::to_string(faces) + " {\n" + faceLines + "\t}\n}\n";
}

std::string Field() {
  constexpr int kWide = 256, kDeep = kMaxTriangles / 2 / kWide;
  std::string faces;
  for (int z = 0; z < kDeep; ++z) {
    for (int x = 0; x < kWide; ++x) {
      const int a = z * (kWide + 1) + x, b = a + kWide + 1;
      const double u0 = x / double(kWide), u1 = (x + 1) / double(kWide), v0 = z / double(kDeep), v1 = (z + 1) / double(kDeep);
      faces += Corners({a, b, b + 1, a + 1}) + " M(0) UV(" + Uv(u0, v0) + Uv(u0, v1) + Uv(u1, v1) + Uv(u1, v0) + ")\n";
    }
  }
  auto at = [](int i) {
    const int x = i % (kWide + 1), z = i / (kWide + 1);
    return Vertex(x * 10.0, 30 * std::sin(x * 0.1) * std::cos(z * 0.07), z * 10.0);
  };
  return Materials(1) + Object((kWide + 1) * (kDeep + 1), at, kMaxTriangles / 2, faces);
}

// Triangles over consecutive vertices, wrapping round the first `used`: each of those joins
// 3 x kMaxTriangles / used faces.
std::string Triangles(int used) {
  std::string faces;
  for (int i = 0; i < kMaxTriangles; ++i) {
    const int v = 3 * i % used;
    faces += Corners({v, v + 1, v + 2}) + "\n";
  }
  return faces;
}

std::string Fan() {
  constexpr int kUsed = kMaxTriangles * 3 / 64;
  auto at = [](int i) { return Vertex(std::cos(i * 0.01) * 100, (i * 7919 % 1000) / 1000.0, std::sin(i * 0.01) * 100); };
  return Object(kUsed, at, kMaxTriangles, Triangles(kUsed));
}

std::string Heap() {
  constexpr int kUsed = kMaxVertices - kMaxVertices % 3;
  auto at = [](int i) { return Vertex(i % 3, 0, i % 3 == 2); };
  return Object(kUsed, at, kMaxTriangles, Triangles(kUsed));
}

// kMaxMeshes meshes in one object: its faces take the materials in turn, the first no material.
std::string Meshes() {
  std::string faces;
  for (int i = 0; i < kMaxTriangles; ++i)
    faces += Corners({i, i + 1, i + 2}) + " M(" + std::to_string(i % kMaxMeshes - 1) + ")\n";
  auto at = [](int i) { return Vertex(i, i % 2, i / 7); };
  return Materials(kMaxMeshes - 1) + Object(kMaxTriangles + 2, at, kMaxTriangles, faces);
}

// The document with a thumbnail that brings it to the file limit.
std::string Padded(const std::string& body) {
  std::string text = "Metasequoia Document\nFormat Text Ver 1.0\nThumbnail 128 128 24 rgb raw 64 {\n";
  const std::string end = "}\n" + body + "Eof\n";
  size_t fill = kFileLimit - text.size() - end.size();
  for (; fill > 256; fill -= 256) text += std::string(255, 'f') + "\n";
  return text + std::string(fill - 1, 'f') + "\n" + end;
}

void BM_LoadAtTheBounds(benchmark::State& state, std::string (*body)()) {
  const std::string file = (std::filesystem::temp_directory_path() / "veltrane_model_budget.mqo").string();
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    const std::string text = Padded(body());
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  HeadlessReset();
  DxLib_Init();
  for (auto _ : state) {
    const int model = MV1LoadModel(file.c_str());
    if (model < 0) state.SkipWithError("the model was refused");
    MV1SetScale(model, VGet(45, 45, 45));
    MV1SetupCollInfo(model, -1);
    MV1DeleteModel(model);
  }
  DxLib_End();
  std::remove(file.c_str());
}
BENCHMARK_CAPTURE(BM_LoadAtTheBounds, textured_quads, Field)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAtTheBounds, vertices_in_64_faces, Fan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAtTheBounds, triangles_on_one_spot, Heap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAtTheBounds, every_mesh, Meshes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
