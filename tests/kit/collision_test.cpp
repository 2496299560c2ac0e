/*
 * Tests model collision through the kit API and directly through kit::CollisionMesh. Each test
 * writes a model as MQO text with the fixture, loads it with MV1LoadModel and places it with
 * scale, rotation and position. It then asks MV1CollCheck_Line for the nearest crossing from the
 * segment's start, or MV1CollCheck_Capsule for every triangle within a radius, in ascending
 * polygon index. Capsule lists stay readable until MV1CollResultPolyDimTerminate. Queries read a
 * per-frame snapshot of the placement, taken by MV1SetupCollInfo, MV1RefreshCollInfo or the
 * frame's first query. The last test checks the mesh's hierarchy against a scan of seeded random
 * triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "kit/core/model/model_collision.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/mqo_fixture.h"

namespace {

using mqotest::MqoText;
using mqotest::WriteFile;

using CollisionTest = mqotest::KitTest;

// Misses, unknown frames or handles, reads past a list's end and reads from a terminated list must
// all give a result with every byte zero, so the test compares raw bytes rather than a few fields.
bool AllZero(const MV1_COLL_RESULT_POLY& r) {
  const MV1_COLL_RESULT_POLY zero{};
  return std::memcmp(&r, &zero, sizeof r) == 0;
}

// One line query on the two-floor model: a uniform scale set before the query, the segment, the
// expected HitFlag, and the expected y of the hit, which is ignored on a miss.
struct LineCase {
  const char* name;
  float scale;
  VECTOR start, end;
  int hitFlag;
  float hitY;
};

TEST_F(CollisionTest, LineQueriesFindTheCrossingNearestTheStart) {
  // Two floors of two triangles each, at y 0 and y 10; their shared diagonal runs from (-100, -100)
  // to (100, 100) in x and z.
  const std::string file = WriteFile("floors.mqo", MqoText().Floor("floors", 100, 0).Text());
  const std::string two = WriteFile(
      "two_floors.mqo",
      MqoText()
          .Object("floors",
                  {{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}, {-100, 10, -100}, {-100, 10, 100},
                   {100, 10, 100}, {100, 10, -100}},
                  {"4 V(0 1 2 3)", "4 V(4 5 6 7)"})
          .Text());
  // For the 45 times cases the floors lie at y 0 and 450 and reach 4500 in x and z. A segment from
  // y 1000 down meets y 450 first, and x 4600 lies past 4500, so it misses. "too short" ends at y
  // 11, just above the upper floor at 10.
  const std::vector<LineCase> cases = {
      {"nearest of two from above", 1, {20, 50, -30}, {20, -50, -30}, 1, 10},
      {"nearest of two from below", 1, {20, -50, -30}, {20, 50, -30}, 1, 0},
      {"between the floors, downward", 1, {20, 5, -30}, {20, -5, -30}, 1, 0},
      {"beside the floors", 1, {150, 50, 0}, {150, -50, 0}, 0, 0},
      {"too short to reach", 1, {20, 50, -30}, {20, 11, -30}, 0, 0},
      {"on the shared diagonal", 1, {37, 50, 37}, {37, -50, 37}, 1, 10},
      {"on the outer corner", 1, {100, 50, 100}, {100, -50, 100}, 1, 10},
      {"ending exactly on the floor", 1, {20, 50, -30}, {20, 10, -30}, 1, 10},
      {"slanted", 1, {-90, 30, 0}, {90, -10, 0}, 1, 10},
      {"scaled 45 times", 45, {2000, 1000, -4000}, {2000, -1000, -4000}, 1, 450},
      {"scaled 45 times, on the diagonal", 45, {1234, 1000, 1234}, {1234, -1000, 1234}, 1, 450},
      {"scaled 45 times, beside", 45, {4600, 1000, 0}, {4600, -1000, 0}, 0, 0},
  };
  for (const LineCase& c : cases) {
    // A fresh model for each case: a query takes a snapshot of the placement, so rescaling a model
    // that was already queried would not be seen without a refresh.
    const int model = MV1LoadModel(two.c_str());
    MV1SetScale(model, VGet(c.scale, c.scale, c.scale));
    const MV1_COLL_RESULT_POLY hit = MV1CollCheck_Line(model, 0, c.start, c.end);
    EXPECT_EQ(hit.HitFlag, c.hitFlag) << c.name;
    if (!c.hitFlag) {
      EXPECT_TRUE(AllZero(hit)) << c.name;
      continue;
    }
    EXPECT_NEAR(hit.HitPosition.y, c.hitY, 1e-3) << c.name;
    // t is the fraction of the way along the segment at which y reaches hitY, and x is checked by
    // the same interpolation. For "slanted", t = (10 - 30) / (-10 - 30) = 0.5, so x = -90 + 180 *
    // 0.5 = 0.
    const float t = (c.hitY - c.start.y) / (c.end.y - c.start.y);
    EXPECT_NEAR(hit.HitPosition.x, c.start.x + (c.end.x - c.start.x) * t, 1e-2) << c.name;
    // The normal is +Y even for the line coming from below, so it is the face's own normal and is
    // not turned toward the line.
    EXPECT_FLOAT_EQ(hit.Normal.y, 1.0f) << c.name;
    EXPECT_EQ(hit.FrameIndex, 0);
    EXPECT_TRUE(hit.PolygonIndex >= 0 && hit.PolygonIndex < 4) << c.name;
    // Position[0] is a vertex of the hit triangle. The floors are flat, so its y equals the hit's
    // y.
    EXPECT_NEAR(hit.Position[0].y, c.hitY, 1e-3) << c.name;
  }
  const int model = MV1LoadModel(file.c_str());
  // The model has one object, so frame 1 does not exist; an unknown handle gives the same all-zero
  // result.
  EXPECT_TRUE(AllZero(MV1CollCheck_Line(model, 1, VGet(0, 5, 0), VGet(0, -5, 0))));
  EXPECT_TRUE(AllZero(MV1CollCheck_Line(model + 1000, 0, VGet(0, 5, 0), VGet(0, -5, 0))));
}

TEST_F(CollisionTest, RotationAndPositionPlaceTheTriangles) {
  // A wall in the x-y plane facing -Z; turned a quarter turn about Y it faces -X (+Z turns to +X).
  const int model = MV1LoadModel(WriteFile("wall.mqo", MqoText()
                                                            .Object("wall", {{-50, 0, 0}, {-50, 100, 0}, {50, 100, 0}, {50, 0, 0}},
                                                                    {"4 V(0 1 2 3)"})
                                                            .Text())
                                     .c_str());
  // A quarter turn about Y maps (x, y, 0) to (0, y, -x), so the wall lies in the plane x = 0 and
  // spans z -50..50 before the move to x 500. The line at z 10 crosses it at x 500, and the -Z
  // normal turns to -X.
  MV1SetRotationXYZ(model, VGet(0, 1.5707963f, 0));
  MV1SetPosition(model, VGet(500, 0, 0));
  const MV1_COLL_RESULT_POLY hit = MV1CollCheck_Line(model, 0, VGet(400, 50, 10), VGet(600, 50, 10));
  ASSERT_EQ(hit.HitFlag, 1);
  EXPECT_NEAR(hit.HitPosition.x, 500, 1e-3);
  EXPECT_NEAR(hit.Normal.x, -1, 1e-5);
  EXPECT_NEAR(hit.Normal.z, 0, 1e-5);
}

std::string WallFile() {
  // A wall along x from 0 to 400 at z = 0, four quads of two triangles, facing -Z.
  std::vector<VECTOR> v;
  // Vertex 2i is at the bottom of x = 100i and vertex 2i+1 at its top, for i = 0..4.
  for (int i = 0; i <= 4; ++i) {
    v.push_back(VGet(100.0f * i, 0, 0));
    v.push_back(VGet(100.0f * i, 100, 0));
  }
  std::vector<std::string> faces;
  for (int i = 3; i >= 0; --i) {  // written right to left, so triangle order differs from x order
    // Quad i runs bottom-left, top-left, top-right, bottom-right over x 100i..100(i+1). Quad 3
    // (vertices 6 7 9 8) is written first, so its two triangles get indices 0 and 1.
    const int a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
    faces.push_back("4 V(" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                    std::to_string(d) + ")");
  }
  return WriteFile("capsule_wall.mqo", MqoText().Object("wall", v, faces).Text());
}

// Copies every hit out before terminating the list. It also checks that reading one past the end
// gives all zero and that termination succeeds, so every test that uses it releases its list.
std::vector<MV1_COLL_RESULT_POLY> Capsule(int model, VECTOR a, VECTOR b, float r) {
  const MV1_COLL_RESULT_POLY_DIM dim = MV1CollCheck_Capsule(model, 0, a, b, r);
  std::vector<MV1_COLL_RESULT_POLY> polys;
  for (int i = 0; i < dim.HitNum; ++i) polys.push_back(MV1CollCheck_GetResultPoly(dim, i));
  EXPECT_TRUE(AllZero(MV1CollCheck_GetResultPoly(dim, dim.HitNum)));
  EXPECT_EQ(MV1CollResultPolyDimTerminate(dim), 0);
  return polys;
}

std::vector<int> Indices(const std::vector<MV1_COLL_RESULT_POLY>& polys) {
  std::vector<int> out;
  for (const auto& p : polys) out.push_back(p.PolygonIndex);
  return out;
}

TEST_F(CollisionTest, CapsuleListsEachTouchedTriangleOnceInAscendingOrder) {
  const int model = MV1LoadModel(WallFile().c_str());
  ASSERT_GT(model, 0);

  // The segment runs 20 in front of the wall over x 50..350, inside the radius of 25, and overlaps
  // all four quads, so all eight triangles are listed in index order, not x order.
  const auto all = Capsule(model, VGet(50, 50, -20), VGet(350, 50, -20), 25);
  EXPECT_EQ(Indices(all), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (const auto& p : all) {
    EXPECT_EQ(p.HitFlag, 1);
    EXPECT_EQ(p.FrameIndex, 0);
    EXPECT_FLOAT_EQ(p.Normal.z, -1.0f);
    EXPECT_FLOAT_EQ(p.HitPosition.z, 0.0f);
    EXPECT_FLOAT_EQ(p.Position[0].z, 0.0f);
  }

  // The rightmost quad is written first: triangles 0 and 1 span x 300..400.
  EXPECT_EQ(Indices(Capsule(model, VGet(330, 50, -20), VGet(370, 50, -20), 25)), (std::vector<int>{0, 1}));
  EXPECT_EQ(Indices(Capsule(model, VGet(30, 50, -20), VGet(70, 50, -20), 25)), (std::vector<int>{6, 7}));

  // Radius boundary: the segment is exactly 20 from the wall.
  EXPECT_EQ(Capsule(model, VGet(150, 50, -20), VGet(250, 50, -20), 20).size(), 4u);
  // At radius 20 both quads under x 150..250 count (four triangles), so a distance equal to the
  // radius is a touch; a radius just under it touches nothing.
  EXPECT_EQ(Capsule(model, VGet(150, 50, -20), VGet(250, 50, -20), 19.9f).size(), 0u);
  // Beyond the end of the wall the nearest point is the corner that its last two triangles share.
  const auto corner = Capsule(model, VGet(420, 120, -5), VGet(420, 120, 5), 30);
  // At x 420 and y 120 the segment is 20 past the wall's end and 20 above its top. It crosses z =
  // 0, so the nearest point is the corner (400, 100, 0), about 28.3 away, within 30. Only
  // triangles 0 and 1 contain that corner.
  EXPECT_EQ(Indices(corner), (std::vector<int>{0, 1}));
  for (const auto& p : corner) {
    EXPECT_FLOAT_EQ(p.HitPosition.x, 400);
    EXPECT_FLOAT_EQ(p.HitPosition.y, 100);
  }

  // A miss and a bad handle give an empty list that terminates cleanly.
  const MV1_COLL_RESULT_POLY_DIM none = MV1CollCheck_Capsule(model, 0, VGet(0, 500, 0), VGet(10, 500, 0), 5);
  EXPECT_EQ(none.HitNum, 0);
  EXPECT_TRUE(AllZero(MV1CollCheck_GetResultPoly(none, 0)));
  EXPECT_EQ(MV1CollResultPolyDimTerminate(none), 0);
  // The wall model has one object, so frame 1 does not exist. A frame or handle that does not
  // resolve gives an empty list rather than an error.
  EXPECT_EQ(MV1CollCheck_Capsule(model, 1, VGet(50, 50, 0), VGet(60, 50, 0), 5).HitNum, 0);
  EXPECT_EQ(MV1CollCheck_Capsule(-1, 0, VGet(50, 50, 0), VGet(60, 50, 0), 5).HitNum, 0);
}

TEST_F(CollisionTest, ListsStayReadableUntilTerminatedAndOnlyThen) {
  const int model = MV1LoadModel(WallFile().c_str());
  // At z -5 with radius 10, x 30..70 touches only the quad over x 0..100 (triangles 6 and 7), and
  // x 330..370 touches only triangles 0 and 1.
  const MV1_COLL_RESULT_POLY_DIM a = MV1CollCheck_Capsule(model, 0, VGet(30, 50, -5), VGet(70, 50, -5), 10);
  const MV1_COLL_RESULT_POLY_DIM b = MV1CollCheck_Capsule(model, 0, VGet(330, 50, -5), VGet(370, 50, -5), 10);
  ASSERT_EQ(a.HitNum, 2);
  ASSERT_EQ(b.HitNum, 2);
  EXPECT_EQ(MV1CollCheck_GetResultPoly(a, 0).PolygonIndex, 6);
  EXPECT_EQ(MV1CollCheck_GetResultPoly(b, 0).PolygonIndex, 0);
  EXPECT_EQ(MV1CollResultPolyDimTerminate(a), 0);
  // Terminating one list empties it without touching another that is still open. A second
  // termination of the same list returns -1.
  EXPECT_TRUE(AllZero(MV1CollCheck_GetResultPoly(a, 0)));
  EXPECT_EQ(MV1CollCheck_GetResultPoly(b, 1).PolygonIndex, 1);
  EXPECT_EQ(MV1CollResultPolyDimTerminate(a), -1);
  EXPECT_EQ(MV1CollResultPolyDimTerminate(b), 0);
}

TEST_F(CollisionTest, QueriesUseTheSnapshotNotTheLivePlacement) {
  const std::string file = WriteFile("snap.mqo", MqoText().Floor("body", 50, 0).Floor("other", 50, 0, 0).Text());
  const VECTOR down[2] = {VGet(0, 10, 0), VGet(0, -10, 0)};
  const VECTOR downThere[2] = {VGet(1000, 10, 0), VGet(1000, -10, 0)};
  auto hitsHere = [&](int model, int frame) { return MV1CollCheck_Line(model, frame, down[0], down[1]).HitFlag; };
  auto hitsThere = [&](int model, int frame) {
    return MV1CollCheck_Line(model, frame, downThere[0], downThere[1]).HitFlag;
  };

  const int model = MV1LoadModel(file.c_str());
  // Frame 0's snapshot is taken with the model at the origin, so the later move to x 1000 does not
  // move frame 0's triangles.
  EXPECT_EQ(MV1SetupCollInfo(model, 0, 8, 8, 8), 0);
  MV1SetPosition(model, VGet(1000, 0, 0));
  EXPECT_EQ(hitsHere(model, 0), 1);
  EXPECT_EQ(hitsThere(model, 0), 0);
  // Frame 1 had no snapshot: its first query takes one where the model is now. Hidden, it still collides.
  EXPECT_EQ(hitsThere(model, 1), 1);
  MV1SetPosition(model, VGet(0, 0, 0));
  EXPECT_EQ(hitsThere(model, 1), 1);

  EXPECT_EQ(MV1RefreshCollInfo(model, 0), 0);
  EXPECT_EQ(hitsHere(model, 0), 1);
  MV1SetPosition(model, VGet(1000, 0, 0));
  // Frame -1 refreshes every frame at the current placement, x 1000, so afterwards both frames
  // answer only there.
  EXPECT_EQ(MV1RefreshCollInfo(model, -1), 0);
  EXPECT_EQ(hitsThere(model, 0), 1);
  EXPECT_EQ(hitsHere(model, 1), 0);
  EXPECT_EQ(hitsThere(model, 1), 1);

  // The capsule query reads the same snapshot.
  MV1SetPosition(model, VGet(0, 0, 0));
  // The model is back at the origin, but frame 0's snapshot is still at x 1000, so the capsule
  // there touches both of its triangles.
  const MV1_COLL_RESULT_POLY_DIM dim = MV1CollCheck_Capsule(model, 0, VGet(1000, 5, 0), VGet(1010, 5, 0), 10);
  EXPECT_EQ(dim.HitNum, 2);
  MV1CollResultPolyDimTerminate(dim);

  // Frame 2 does not exist and handle model + 1000 is unknown; both are refused with -1.
  EXPECT_EQ(MV1SetupCollInfo(model, 2), -1);
  EXPECT_EQ(MV1RefreshCollInfo(model + 1000, 0), -1);
}

TEST_F(CollisionTest, ZeroAreaTrianglesAreLeftOut) {
  // Triangle 0 (vertices 0 1 3) lies along one line, x = 0, and triangle 2 repeats a vertex. Only
  // triangle 1 has area, and it keeps its index from the file.
  const int model = MV1LoadModel(
      WriteFile("degenerate.mqo", MqoText()
                                      .Object("road", {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {0, 0, 50}},
                                              {"3 V(0 1 3)", "3 V(0 1 2)", "3 V(2 2 1)"})
                                      .Text())
          .c_str());
  // The line at x 0, z 20 lies on triangle 1's edge and on the line of degenerate triangle 0, yet
  // only triangle 1 is reported.
  const MV1_COLL_RESULT_POLY hit = MV1CollCheck_Line(model, 0, VGet(0, 10, 20), VGet(0, -10, 20));
  EXPECT_EQ(hit.HitFlag, 1);
  EXPECT_EQ(hit.PolygonIndex, 1);
  const MV1_COLL_RESULT_POLY_DIM dim = MV1CollCheck_Capsule(model, 0, VGet(0, 5, 0), VGet(0, 5, 100), 10);
  ASSERT_EQ(dim.HitNum, 1);
  EXPECT_EQ(MV1CollCheck_GetResultPoly(dim, 0).PolygonIndex, 1);
  MV1CollResultPolyDimTerminate(dim);
}

// The hierarchy must answer exactly as a scan of every triangle.
TEST(CollisionMeshTest, AgreesWithAScanOfEveryTriangle) {
  // A fixed seed makes any failing query number repeat from run to run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-1000, 1000), small(-60, 60), radius(0, 80);
  std::vector<VECTOR> vertices;
  std::vector<kit::mqo::Triangle> triangles;
  for (int i = 0; i < 3000; ++i) {
    // Centres are flattened to a tenth in y, so the triangles lie in a thin layer and many of them
    // overlap the same region.
    const VECTOR c = VGet(coord(rng), coord(rng) * 0.1f, coord(rng));
    kit::mqo::Triangle t;
    for (int k = 0; k < 3; ++k) {
      t.v[k] = static_cast<int>(vertices.size());
      vertices.push_back(VGet(c.x + small(rng), c.y + small(rng), c.z + small(rng)));
    }
    triangles.push_back(t);
  }
  kit::CollisionMesh mesh;
  MATRIX world = MMult(MGetScale(VGet(3, 3, 3)), MGetTranslate(VGet(100, -20, 5)));
  // The world matrix scales by 3 and then moves. The last argument is the frame index the results
  // carry, checked as 2 on a hit.
  mesh.Build(vertices, triangles, world, 2);
  ASSERT_EQ(mesh.Triangles().size(), triangles.size());

  for (int q = 0; q < 400; ++q) {
    // Query points are spread over the same threefold range as the transformed mesh, so many
    // queries reach triangles.
    const VECTOR a = VGet(coord(rng) * 3, coord(rng) * 0.3f, coord(rng) * 3);
    const VECTOR b = VAdd(a, VGet(small(rng) * 5, small(rng) * 5, small(rng) * 5));
    const float r = radius(rng);

    double bestT = 2;
    int bestIndex = -1;
    std::vector<int> touched;
    for (const kit::CollisionTriangle& tri : mesh.Triangles()) {
      double t = 0;
      // The scan keeps the smallest t and breaks ties in favour of the lower index; the hierarchy
      // must follow the same rule.
      if (kit::SegmentCrossesTriangle(tri, a, b, t) && (t < bestT || (t == bestT && tri.index < bestIndex))) {
        bestT = t;
        bestIndex = tri.index;
      }
      VECTOR nearest;
      // The scan counts a distance equal to the radius as a touch, matching the inclusive boundary
      // in the capsule test.
      if (kit::SegmentTriangleDistance(tri, a, b, nearest) <= r) touched.push_back(tri.index);
    }
    std::sort(touched.begin(), touched.end());

    const MV1_COLL_RESULT_POLY line = mesh.Line(a, b);
    EXPECT_EQ(line.HitFlag ? line.PolygonIndex : -1, bestIndex) << "query " << q;
    EXPECT_EQ(line.FrameIndex, line.HitFlag ? 2 : 0);
    std::vector<MV1_COLL_RESULT_POLY> polys;
    mesh.Capsule(a, b, r, polys);
    EXPECT_EQ(Indices(polys), touched) << "query " << q;
  }
}

}  // namespace
