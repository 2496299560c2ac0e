// The bounds on a model's geometry, each from both sides: a model exactly at a bound loads whole,
// draws every triangle and takes its collision data; one a step past it is refused with one line
// naming the bound, and MV1LoadModel gives -1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/core/model/mqo_loader.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/mqo_fixture.h"

namespace {

using kit::mqo::kMaxMeshes;
using kit::mqo::kMaxObjects;
using kit::mqo::kMaxTriangles;
using kit::mqo::kMaxVertices;

// One object of a generated model: its vertices, and faces that use `meshes` materials in turn,
// the first of them no material at all.
struct Part {
  // The rows in Rows() fill these fields by position. So {8, 0, half} means 8 vertices, no
  // triangles and `half` quads.
  int vertices = 0;
  int triangles = 0;
  int quads = 0;
  int otherFaces = 0;  // lines of 2 and 5 corners, which the reader skips
  // Material slots used in turn by the faces. Slot 0 is "no material", so the document needs
  // meshes - 1 materials.
  int meshes = 1;
};

std::string PartText(const Part& part) {
  std::string text = "Object \"part\" {\n";
  if (part.vertices > 0) {
    text += "\tvertex " + std::to_string(part.vertices) + " {\n";
    // A zigzag, so that any three vertices in a row make a triangle with an area.
    for (int i = 0; i < part.vertices; ++i) text += std::to_string(i) + " 0 " + std::to_string(i % 2) + "\n";
    text += "\t}\n";
  }
  const int faces = part.triangles + part.quads + part.otherFaces;
  if (faces > 0) {
    text += "\tface " + std::to_string(faces) + " {\n";
    for (int f = 0; f < faces; ++f) {
      // Taking the start corner modulo vertices - 3 keeps a + 3 within range. With 8 vertices, a
      // runs 0 to 4 and the highest corner used is 7. Any part with faces needs at least 4
      // vertices.
      const int a = f % (part.vertices - 3);
      // Gives M(-1), M(0), ... M(meshes - 2) in a cycle. With meshes = 1, every face is M(-1).
      const std::string m = " M(" + std::to_string(f % part.meshes - 1) + ")\n";
      auto corners = [a](int count) {
        std::string v = std::to_string(count) + " V(" + std::to_string(a);
        // Corners run a, a+1, a+2, a+3 and then wrap, so a 5-corner line repeats a as its last
        // corner.
        for (int k = 1; k < count; ++k) v += " " + std::to_string(a + k % 4);
        return v + ")";
      };
      // Triangles come first, then quads, then the skipped lines: 2 corners when f is even, 5 when
      // f is odd.
      text += corners(f < part.triangles ? 3 : f < part.triangles + part.quads ? 4 : 2 + 3 * (f % 2)) + m;
    }
    text += "\t}\n";
  }
  return text + "}\n";
}

std::string ModelText(const std::vector<Part>& parts) {
  int materials = 0;
  // The material table is shared by every object, so it is sized for the part with the most
  // meshes.
  for (const Part& part : parts) materials = std::max(materials, part.meshes - 1);
  std::string text = "Metasequoia Document\nFormat Text Ver 1.0\n";
  if (materials > 0) {
    text += "Material " + std::to_string(materials) + " {\n";
    for (int i = 0; i < materials; ++i) text += "\t\"m\" col(1 1 1 1)\n";
    text += "}\n";
  }
  for (const Part& part : parts) text += PartText(part);
  return text + "Eof\n";
}

struct LimitRow {
  const char* name;
  std::vector<Part> parts;
  std::string refusal;  // empty: the model loads
};

// Builds the exact words the loader puts in parentheses when it refuses a model.
std::string MoreThan(int bound, const char* what) { return "more than " + std::to_string(bound) + " " + what; }

std::vector<LimitRow> Rows() {
  // A quad counts as two triangles, so `half` quads reach the triangle bound.
  const int half = kMaxTriangles / 2;
  const std::string triangles = MoreThan(kMaxTriangles, "triangles");
  const std::string vertices = MoreThan(kMaxVertices, "vertices");
  const std::string meshes = MoreThan(kMaxMeshes, "meshes");
  return {
      {"triangles at the bound", {{8, kMaxTriangles}}, ""},
      {"quads at the bound", {{8, 0, half}}, ""},
      {"triangles at the bound among faces that are skipped", {{8, kMaxTriangles, 0, 1000}}, ""},
      {"triangles at the bound in two objects", {{8, half}, {8, half}}, ""},
      {"a triangle past", {{8, kMaxTriangles + 1}}, triangles},
      {"a quad past", {{8, kMaxTriangles - 1, 1}}, triangles},
      {"a triangle past in two objects", {{8, half}, {8, half + 1}}, triangles},
      {"vertices at the bound", {{kMaxVertices, 1}}, ""},
      {"vertices at the bound in two objects", {{kMaxVertices / 2, 1}, {kMaxVertices / 2, 1}}, ""},
      {"a vertex past", {{kMaxVertices + 1, 1}}, vertices},
      {"a vertex past in two objects", {{kMaxVertices / 2, 1}, {kMaxVertices / 2 + 1, 1}}, vertices},
      {"meshes at the bound", {{8, kMaxMeshes, 0, 0, kMaxMeshes}}, ""},
      {"meshes at the bound in two objects", {{8, 512, 0, 0, kMaxMeshes / 2}, {8, 512, 0, 0, kMaxMeshes / 2}}, ""},
      {"a mesh past", {{8, kMaxMeshes + 1, 0, 0, kMaxMeshes + 1}}, meshes},
      {"a mesh past in two objects",
       {{8, 512, 0, 0, kMaxMeshes / 2}, {8, 513, 0, 0, kMaxMeshes / 2 + 1}},
       meshes},
      {"objects at the bound", std::vector<Part>(kMaxObjects), ""},
      {"an object past", std::vector<Part>(kMaxObjects + 1), MoreThan(kMaxObjects, "objects")},
  };
}

// Counts what the draw reports: each quad as two triangles, and skipped lines not at all.
int Triangles(const std::vector<Part>& parts) {
  int triangles = 0;
  for (const Part& part : parts) triangles += part.triangles + 2 * part.quads;
  return triangles;
}

class ModelLimitsTest : public mqotest::KitTest {};

TEST_F(ModelLimitsTest, EachBoundLoadsAtItAndIsRefusedOnePast) {
  for (const LimitRow& row : Rows()) {
    const std::string file = mqotest::WriteFile("limits.mqo", ModelText(row.parts));
    testing::internal::CaptureStderr();
    const int model = MV1LoadModel(file.c_str());
    const std::string errors = testing::internal::GetCapturedStderr();
    // A refused model must give -1 and exactly one stderr line, quoting the file's name and the
    // bound it passed.
    if (!row.refusal.empty()) {
      EXPECT_EQ(model, -1) << row.name;
      EXPECT_EQ(errors, "veltrane: cannot load model \"limits.mqo\" (" + row.refusal + ")\n") << row.name;
      continue;
    }
    ASSERT_GT(model, 0) << row.name << "\n" << errors;
    EXPECT_EQ(errors, "") << row.name;
    HeadlessClearCalls();
    MV1DrawModel(model);
    // The last recorded call is the whole-model draw. Its i[1] is the number of triangles drawn
    // and its i[0] the number of meshes.
    const kit::KitCall& drawn = HeadlessCalls().back();
    EXPECT_EQ(drawn.i[1], Triangles(row.parts)) << row.name;
    int meshes = 0;
    // A part whose faces are all skipped lines adds no meshes.
    for (const Part& part : row.parts) meshes += part.triangles + part.quads > 0 ? part.meshes : 0;
    EXPECT_EQ(drawn.i[0], meshes) << row.name;
    EXPECT_EQ(MV1SetupCollInfo(model, -1), 0) << row.name;
    if (Triangles(row.parts) > 0) {
      // The zigzag lies in the y = 0 plane from the origin along x, so a capsule of radius 1 along
      // x from 0 to 2 must touch its first faces.
      const MV1_COLL_RESULT_POLY_DIM touched = MV1CollCheck_Capsule(model, 0, VGet(0, 0, 0), VGet(2, 0, 0), 1.0f);
      EXPECT_GT(touched.HitNum, 0) << row.name;
      MV1CollResultPolyDimTerminate(touched);
    }
    MV1DeleteModel(model);
  }
}

}  // namespace
