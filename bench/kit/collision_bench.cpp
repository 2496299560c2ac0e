// One race frame's collision queries against a generated course of 50,000 triangles (a closed,
// hilly loop about 50,000 units across once scaled 45 times, road in frame 0 and walls in frame 1),
// through the kit's hierarchy and, as the reference, by testing every triangle of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/model/model_collision.h"
#include "kit/kit.h"

namespace {

// 8334 segments of 6 triangles give 50,004 triangles: 16,668 of road and 33,336 of wall. The last
// segment joins the first, so the loop has no ends.
constexpr int kSegments = 8334;  // 6 triangles each: 2 of road, 2 of each wall
// Vertices are stored unscaled and the scale is applied later as a world transform. The centre
// line spans roughly 1,100 units, which becomes about 50,000 after scaling; only the centre points
// are kept pre-scaled.
constexpr float kScale = 45.0f;
// In unscaled units: after scaling, the road edge sits 315 units from the centre line and the
// walls stand 135 units tall.
constexpr float kHalfWidth = 7.0f;
constexpr float kWallHeight = 3.0f;

struct Frame {
  std::vector<VECTOR> vertices;
  std::vector<kit::mqo::Triangle> triangles;

  // Splits the quad a-b-c-d into (a,b,c) and (a,c,d), so both triangles keep the quad's winding.
  void Quad(int a, int b, int c, int d) {
    const int corners[2][3] = {{a, b, c}, {a, c, d}};
    for (const auto& t : corners) {
      kit::mqo::Triangle tri;
      for (int k = 0; k < 3; ++k) tri.v[k] = t[k];
      triangles.push_back(tri);
    }
  }
};

struct Course {
  Frame road, walls;
  std::vector<VECTOR> centre;  // world space, on the road
  std::vector<VECTOR> ahead;   // world space, unit direction of travel
};

// Every term has period 2π in a, so the curve closes. The height swings ±30, which is ±1350 after
// scaling.
VECTOR CentreAt(float a) {
  return VGet(550 * std::cos(a) + 150 * std::sin(3 * a), 30 * std::sin(2 * a), 500 * std::sin(a));
}

// Road vertices go two per segment (2i left, 2i+1 right). Wall vertices go four per segment (4i
// left foot, 4i+1 left top, 4i+2 right foot, 4i+3 right top). The direction of travel is a unit
// vector, so it is not scaled.
Course MakeCourse() {
  Course c;
  const float step = 6.2831853f / kSegments;
  for (int i = 0; i < kSegments; ++i) {
    const VECTOR p = CentreAt(step * i);
    const VECTOR dir = VNorm(VSub(CentreAt(step * (i + 1)), p));
    const VECTOR side = VNorm(VCross(VGet(0, 1, 0), dir));
    const VECTOR left = VSub(p, VScale(side, kHalfWidth)), right = VAdd(p, VScale(side, kHalfWidth));
    c.road.vertices.insert(c.road.vertices.end(), {left, right});
    c.walls.vertices.insert(c.walls.vertices.end(),
                            {left, VAdd(left, VGet(0, kWallHeight, 0)), right, VAdd(right, VGet(0, kWallHeight, 0))});
    c.centre.push_back(VScale(p, kScale));
    c.ahead.push_back(dir);
  }
  // j wraps to 0 for the last segment, which closes the loop.
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    c.road.Quad(2 * i, 2 * j, 2 * j + 1, 2 * i + 1);
    // The left wall lists its corners foot-top-top-foot and the right wall lists them in the
    // reverse order, so the two walls wind opposite ways.
    c.walls.Quad(4 * i, 4 * i + 1, 4 * j + 1, 4 * j);
    c.walls.Quad(4 * i + 2, 4 * j + 2, 4 * j + 3, 4 * i + 3);
  }
  return c;
}

// The road object is written first and the walls second, so they load as frames 0 and 1. The path
// is returned even if the file could not be opened; the caller learns of that only from the load.
std::string WriteCourse(const Course& c, const std::string& dir) {
  std::string text = "Metasequoia Document\nFormat Text Ver 1.0\n";
  char line[128];
  auto object = [&](const char* name, const Frame& f) {
    text += std::string("Object \"") + name + "\" {\n\tvertex " + std::to_string(f.vertices.size()) + " {\n";
    for (const VECTOR& v : f.vertices) {
      std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", v.x, v.y, v.z);
      text += line;
    }
    text += "\t}\n\tface " + std::to_string(f.triangles.size()) + " {\n";
    for (const auto& t : f.triangles) {
      // Indices are zero-based into the object's own vertex list, as stored in the triangles.
      std::snprintf(line, sizeof line, "\t\t3 V(%d %d %d)\n", t.v[0], t.v[1], t.v[2]);
      text += line;
    }
    text += "\t}\n}\n";
  };
  object("road", c.road);
  object("walls", c.walls);
  text += "Eof\n";
  const std::string name = dir + "/course.mqo";
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return name;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return name;
}

// Built once on first use and shared by every benchmark. A function-local static is initialised
// once even across threads.
const Course& TheCourse() {
  static const Course course = MakeCourse();
  return course;
}

// The course file goes to a folder of its own under the system's temporary folder, removed once
// the model is loaded.
int LoadCourseModel() {
  // mkdtemp fills in the XXXXXX in place; std::string::data() is writable since C++17.
  std::string dir = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return -1;
  const int model = MV1LoadModel(WriteCourse(TheCourse(), dir).c_str());
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return model;
}

// The queries of one race frame with the two cars near centre point i: per car two road probes
// and five more line queries under it, and capsules along the body (three for the player car, two
// for the computer car).
struct FrameQueries {
  // Line queries 0-6 belong to the player car and 7-13 to the computer car. Capsules 0-2 belong to
  // the player car and 3-4 to the computer car.
  VECTOR lineStart[14], lineEnd[14];
  VECTOR capsuleA[5], capsuleB[5];
};

// The computer car sits 7 segments ahead of the player car, wrapping past the end, and 60 units to
// the other side of the centre line. Each car's 7 lines start 10 units apart, 14 units above the
// road, and drop 40. Each capsule axis lies 60 + 240 = 300 units from the centre, with radius 46.
// That reaches 346, past the wall at 315, so the capsules touch the wall.
FrameQueries QueriesAt(int i) {
  const Course& c = TheCourse();
  FrameQueries q;
  for (int car = 0; car < 2; ++car) {
    const int k = (i + car * 7) % kSegments;
    const VECTOR up = VGet(0, 14, 0);
    const VECTOR ahead = c.ahead[static_cast<size_t>(k)];
    const VECTOR side = VScale(VNorm(VCross(VGet(0, 1, 0), ahead)), 60.0f * (car ? -1.0f : 1.0f));
    const VECTOR pos = VAdd(VAdd(c.centre[static_cast<size_t>(k)], up), side);
    for (int n = 0; n < 7; ++n) {
      const VECTOR p = VAdd(pos, VScale(ahead, 10.0f * n));
      q.lineStart[car * 7 + n] = p;
      q.lineEnd[car * 7 + n] = VSub(p, VGet(0, 40, 0));
    }
    for (int n = 0; n < (car ? 2 : 3); ++n) {
      const VECTOR wide = VScale(side, 4.0f);  // near the wall
      q.capsuleA[car * 3 + n] = VAdd(VAdd(pos, wide), VScale(ahead, 60.0f));
      q.capsuleB[car * 3 + n] = VSub(VAdd(pos, wide), VScale(ahead, 70.0f));
    }
  }
  return q;
}

// Lines query frame 0 (road) and capsules query frame 1 (walls). i steps 37 segments per frame so
// that successive iterations sample the whole loop. Each capsule result must be terminated after
// use.
void RaceFrameThroughTheKit(benchmark::State& state) {
  const int model = LoadCourseModel();
  if (model <= 0) {
    state.SkipWithError("course did not load");
    return;
  }
  // The scale goes on the model rather than the file, matching the world matrix that the snapshots
  // use.
  MV1SetScale(model, VGet(kScale, kScale, kScale));
  MV1SetupCollInfo(model, -1, 8, 8, 8);
  int i = 0, hits = 0;
  for (auto _ : state) {
    const FrameQueries q = QueriesAt(i);
    i = (i + 37) % kSegments;
    for (int n = 0; n < 14; ++n) hits += MV1CollCheck_Line(model, 0, q.lineStart[n], q.lineEnd[n]).HitFlag;
    for (int n = 0; n < 5; ++n) {
      const MV1_COLL_RESULT_POLY_DIM dim = MV1CollCheck_Capsule(model, 1, q.capsuleA[n], q.capsuleB[n], 46.0f);
      for (int k = 0; k < dim.HitNum; ++k) hits += MV1CollCheck_GetResultPoly(dim, k).HitFlag;
      MV1CollResultPolyDimTerminate(dim);
    }
  }
  benchmark::DoNotOptimize(hits);
  // kAvgIterations divides the running total by the iteration count, which gives the average
  // number of hits per frame.
  state.counters["hits/frame"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
  MV1DeleteModel(model);
}
BENCHMARK(RaceFrameThroughTheKit)->Unit(benchmark::kMicrosecond);

// Builds the road and wall meshes once, with the same scale and frame numbers as the loaded model,
// so both paths answer the same geometry.
struct Snapshots {
  kit::CollisionMesh road, walls;
  Snapshots() {
    const MATRIX world = MGetScale(VGet(kScale, kScale, kScale));
    road.Build(TheCourse().road.vertices, TheCourse().road.triangles, world, 0);
    walls.Build(TheCourse().walls.vertices, TheCourse().walls.triangles, world, 1);
  }
};

const Snapshots& TheSnapshots() {
  static const Snapshots snapshots;
  return snapshots;
}

// Brute-force reference: t is the crossing's fraction along a-b, and starting at 2 lets any
// crossing win. On equal t, the lower triangle index wins. With no crossing, a zeroed result comes
// back, so HitFlag is 0.
MV1_COLL_RESULT_POLY ScanLine(const kit::CollisionMesh& mesh, VECTOR a, VECTOR b) {
  double bestT = 2;
  const kit::CollisionTriangle* best = nullptr;
  for (const kit::CollisionTriangle& tri : mesh.Triangles()) {
    double t = 0;
    if (kit::SegmentCrossesTriangle(tri, a, b, t) && (t < bestT || (t == bestT && tri.index < best->index))) {
      bestT = t;
      best = &tri;
    }
  }
  return best ? kit::MakeResult(*best, VAdd(a, VScale(VSub(b, a), static_cast<float>(bestT))), mesh.FrameIndex())
              : MV1_COLL_RESULT_POLY{};
}

// Reports every triangle within r of the segment, with its nearest point. The list is then sorted
// by polygon index, so the result order does not follow the scan order.
void ScanCapsule(const kit::CollisionMesh& mesh, VECTOR a, VECTOR b, float r, std::vector<MV1_COLL_RESULT_POLY>& out) {
  for (const kit::CollisionTriangle& tri : mesh.Triangles()) {
    VECTOR nearest;
    if (kit::SegmentTriangleDistance(tri, a, b, nearest) <= r) out.push_back(kit::MakeResult(tri, nearest, mesh.FrameIndex()));
  }
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.PolygonIndex < y.PolygonIndex; });
}

// kScan picks brute force or the hierarchy at compile time. Both run the same query sequence from
// the same start.
template <bool kScan>
void RaceFrame(benchmark::State& state) {
  const Snapshots& s = TheSnapshots();
  std::vector<MV1_COLL_RESULT_POLY> list;
  int i = 0, hits = 0;
  for (auto _ : state) {
    const FrameQueries q = QueriesAt(i);
    i = (i + 37) % kSegments;
    for (int n = 0; n < 14; ++n)
      hits += (kScan ? ScanLine(s.road, q.lineStart[n], q.lineEnd[n]) : s.road.Line(q.lineStart[n], q.lineEnd[n])).HitFlag;
    for (int n = 0; n < 5; ++n) {
      // Cleared each time so each capsule's count is its own; the vector keeps its capacity across
      // clears.
      list.clear();
      if (kScan) {
        ScanCapsule(s.walls, q.capsuleA[n], q.capsuleB[n], 46.0f, list);
      } else {
        s.walls.Capsule(q.capsuleA[n], q.capsuleB[n], 46.0f, list);
      }
      hits += static_cast<int>(list.size());
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits/frame"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RaceFrame<false>)->Name("RaceFrameHierarchy")->Unit(benchmark::kMicrosecond);
BENCHMARK(RaceFrame<true>)->Name("RaceFrameScanOfEveryTriangle")->Unit(benchmark::kMicrosecond);

// Times a full rebuild of the 33,336-triangle wall mesh on every iteration.
void SnapshotOfTheWalls(benchmark::State& state) {
  const MATRIX world = MGetScale(VGet(kScale, kScale, kScale));
  for (auto _ : state) {
    kit::CollisionMesh mesh;
    mesh.Build(TheCourse().walls.vertices, TheCourse().walls.triangles, world, 1);
    benchmark::DoNotOptimize(mesh.Triangles().data());
  }
}
BENCHMARK(SnapshotOfTheWalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
