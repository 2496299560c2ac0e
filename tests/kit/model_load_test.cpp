/*
 * Loads models from MQO text through the kit's public model calls on the headless back end. It
 * checks frames, materials and textures, how faces are split and shaded, refusal of bad files, and
 * how instances are kept apart. Documents are built with the fixture's MqoText and written to
 * files, and MV1LoadModel turns each file into a handle. Drawing is observed through the headless
 * call record: each drawn mesh leaves a "ModelMesh" entry, and a whole-model "MV1DrawModel" entry
 * comes last. The record must be cleared before a draw whose calls are read. Two tests call the
 * parser and the normal builder directly to see results the public calls hide.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/core/model/model_normals.h"
#include "kit/core/model/mqo_loader.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/mqo_fixture.h"

namespace {

using mqotest::MqoText;
using mqotest::WriteFile;

class ModelTest : public mqotest::KitTest {
 protected:

  // The "ModelMesh" entries of the calls recorded since the last clear.
  static std::vector<kit::KitCall> MeshDraws() {
    std::vector<kit::KitCall> draws;
    for (const kit::KitCall& c : HeadlessCalls())
      if (c.op == "ModelMesh") draws.push_back(c);
    return draws;
  }
  // Clears the record first, so the frame numbers (i[0] of each mesh draw) come from this draw
  // alone.
  static std::vector<int> DrawnFrames(int model) {
    HeadlessClearCalls();
    MV1DrawModel(model);
    std::vector<int> frames;
    for (const kit::KitCall& c : MeshDraws()) frames.push_back(c.i[0]);
    return frames;
  }
};

TEST_F(ModelTest, EveryObjectIsAFrameInFileOrderIncludingEmptyAndHiddenOnes) {
  const std::string file = WriteFile("frames.mqo", MqoText()
                                                       .Floor("road", 100, 0)
                                                       .Object("empty", {}, {})
                                                       .Floor("hidden", 100, 50, 0)
                                                       .Floor("last", 100, 100)
                                                       .Text());
  const int model = MV1LoadModel(file.c_str());
  ASSERT_GT(model, 0);

  // Frame 1 has no faces and draws nothing. Frame 2 starts hidden.
  EXPECT_EQ(DrawnFrames(model), (std::vector<int>{0, 3}));
  EXPECT_EQ(MV1SetFrameVisible(model, 2, 1), 0);
  EXPECT_EQ(MV1SetFrameVisible(model, 0, 0), 0);
  EXPECT_EQ(DrawnFrames(model), (std::vector<int>{2, 3}));
  // Only four objects exist, so frame 4, like -1, is refused without changing anything.
  EXPECT_EQ(MV1SetFrameVisible(model, 4, 1), -1);
  EXPECT_EQ(MV1SetFrameVisible(model, -1, 1), -1);

  // Each frame answers for its own object: the frame numbers must match the heights.
  const float heights[] = {0, -1, 50, 100};
  for (int frame = 0; frame < 4; ++frame) {
    const MV1_COLL_RESULT_POLY hit = MV1CollCheck_Line(model, frame, VGet(10, 500, 20), VGet(10, -500, 20));
    EXPECT_EQ(hit.HitFlag, heights[frame] >= 0 ? 1 : 0) << "frame " << frame;
    EXPECT_FLOAT_EQ(hit.HitPosition.y, hit.HitFlag ? heights[frame] : 0.0f) << "frame " << frame;
  }
}

TEST_F(ModelTest, TextureIndicesCountTexturedMaterialsInOrderWithoutMergingDuplicates) {
  const std::string file = WriteFile("textures.mqo", MqoText()
                                                         .Material("\"plain\" col(1 0 0 1) dif(0.8)")
                                                         .Material("\"a\" col(1 1 1 1) tex(\"a.png\")")
                                                         .Material("\"plain2\" col(0 1 0 1)")
                                                         .Material("\"b\" col(1 1 1 1) tex(\"b (1).png\")")
                                                         .Material("\"a again\" tex(\"a.png\")")
                                                         .Floor("road", 100, 0)
                                                         .Text());
  const int model = MV1LoadModel(file.c_str());
  ASSERT_GT(model, 0);
  // Only textured materials get a texture index, counted in material order. The second material
  // naming a.png gets its own index, 2. Index 5 is past the five materials and gives -1.
  const int expected[] = {-1, 0, -1, 1, 2, -1};
  for (int material = 0; material < 6; ++material)
    EXPECT_EQ(MV1GetMaterialDifMapTexture(model, material), expected[material]) << "material " << material;
  EXPECT_EQ(MV1GetMaterialDifMapTexture(model, -1), -1);
  EXPECT_EQ(MV1GetMaterialDifMapTexture(model + 1000, 1), -1);
  // The textures' files are missing: the model still loads, untextured, and bad replacements change nothing.
  EXPECT_EQ(MV1SetTextureGraphHandle(model, 0, -1, FALSE), -1);
  EXPECT_EQ(MV1SetTextureGraphHandle(model, 3, 12345, FALSE), -1);
  EXPECT_EQ(MV1SetTextureGraphHandle(model, -1, 12345, FALSE), -1);
}

TEST_F(ModelTest, TexturesComeFromTheModelsFolderAndReplacementsOutliveTheirImages) {
  const std::string dir = MakeTempDir();
  ASSERT_EQ(mkdir((dir + "/Model").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir + "/Graph").c_str(), 0755), 0);
  ASSERT_TRUE(WritePng(dir + "/Graph/paint.png", 4, 2, std::vector<uint8_t>(4 * 2 * 4, 200)));
  ASSERT_TRUE(WritePng(dir + "/Graph/swatch.png", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 90)));
  WriteFile(dir + "/Model/car.mqo", MqoText()
                                        .Material("\"paint\" col(1 1 1 1) tex(\"..\\Graph\\Paint.PNG\")")
                                        .Material("\"lost\" col(1 1 1 1) tex(\"nowhere.png\")")
                                        .Object("body", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {"3 V(0 1 2) M(0)"})
                                        .Object("glass", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {"3 V(0 1 2) M(1)"})
                                        .Text());
  // Asks with backslashes and other letter case. The texture "..\Graph\Paint.PNG" is resolved from
  // the model's own folder and found despite its case.
  const std::string name = dir + "\\model\\CAR.mqo";
  const int model = MV1LoadModel(name.c_str());
  const int other = MV1LoadModel(name.c_str());
  ASSERT_GT(model, 0);
  auto textureSizes = [](int m) {
    HeadlessClearCalls();
    MV1DrawModel(m);
    std::vector<int> sizes;
    // i[4] and i[5] of each mesh draw are its texture's width and height: 0 and 0 where no texture
    // was found.
    for (const kit::KitCall& c : MeshDraws()) sizes.insert(sizes.end(), {c.i[4], c.i[5]});
    return sizes;
  };
  EXPECT_EQ(textureSizes(model), (std::vector<int>{4, 2, 0, 0}));

  const int swatch = LoadGraph((dir + "/Graph/swatch.png").c_str());
  ASSERT_GT(swatch, 0);
  // Texture 1 is the "lost" material's, so the glass mesh now reports the 8x8 swatch.
  EXPECT_EQ(MV1SetTextureGraphHandle(model, 1, swatch, FALSE), 0);
  EXPECT_EQ(textureSizes(model), (std::vector<int>{4, 2, 8, 8}));
  DeleteGraph(swatch);
  // Once deleted, the swatch's handle can no longer be given to a model.
  EXPECT_EQ(MV1SetTextureGraphHandle(model, 0, swatch, FALSE), -1);
  InitGraph();
  // The model keeps the swatch even after InitGraph frees every image, and the second instance
  // never had it.
  EXPECT_EQ(textureSizes(model), (std::vector<int>{4, 2, 8, 8}));
  EXPECT_EQ(textureSizes(other), (std::vector<int>{4, 2, 0, 0}));
}

TEST_F(ModelTest, FaceOrderGivesTheNormalAndQuadsSplitAlongTheirFirstDiagonal) {
  kit::mqo::Document doc;
  ASSERT_TRUE(kit::mqo::ParseDocument(
      MqoText()
          .Object("road", {{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}},
                  {"4 V(0 1 2 3) M(-1) UV(0 0 0 1 1 1 1 0)"})
          .Text(),
      doc));
  ASSERT_EQ(doc.objects.size(), 1u);
  ASSERT_EQ(doc.objects[0].triangles.size(), 2u);
  // Quad 0 1 2 3 splits along 0-2 into (0 1 2) and (0 2 3). The second triangle's corners are quad
  // corners 0, 2 and 3, and uv holds u,v per corner.
  const kit::mqo::Triangle& second = doc.objects[0].triangles[1];
  EXPECT_EQ(second.v[0], 0);
  EXPECT_EQ(second.v[1], 2);
  EXPECT_EQ(second.v[2], 3);
  EXPECT_FLOAT_EQ(second.uv[2], 1.0f);  // corner 2's u
  EXPECT_FLOAT_EQ(second.uv[5], 0.0f);  // corner 3's v

  const int model = MV1LoadModel(WriteFile("quad.mqo", MqoText().Floor("road", 100, 0).Text()).c_str());
  // The two probes, (-50, 25) and (50, -25), lie on opposite sides of the line x = z, so both
  // halves are checked. Each must face straight up.
  for (float x : {-50.0f, 50.0f}) {
    const MV1_COLL_RESULT_POLY hit = MV1CollCheck_Line(model, 0, VGet(x, 10, -x * 0.5f), VGet(x, -10, -x * 0.5f));
    ASSERT_EQ(hit.HitFlag, 1);
    EXPECT_FLOAT_EQ(hit.Normal.x, 0.0f);
    EXPECT_FLOAT_EQ(hit.Normal.y, 1.0f);
    EXPECT_FLOAT_EQ(hit.Normal.z, 0.0f);
  }
}

TEST_F(ModelTest, ReadsWhatTheFormatAllowsAndSkipsWhatItDoesNotUse) {
  // CRLF line ends, a Scene chunk, an IncludeXml line, unused material attributes and a vertexattr
  // chunk all have to be read past without upsetting the counts.
  const std::string text =
      "Metasequoia Document\r\nFormat Text Ver 1.1\r\n\r\n"
      "Scene {\r\n\tpos 0 0 1500\r\n\tdirlights 1 {\r\n\t\tlight {\r\n\t\t\tdir 0.4 0.4 0.8\r\n\t\t}\r\n\t}\r\n}\r\n"
      "IncludeXml \"extra.xml\"\r\n"
      "Material 1 {\r\n\t\"\xe8\xbb\x8a\" shader(3) vcol(1) col(0.5 0.25 1 0.5) dif(0.5) amb(1) emi(0) spc(0.1) "
      "power(7) tex(\"car\\\\body (2).png\") aplane(\"x.png\")\r\n}\r\n"
      "Object \"\xe3\x83\x9c\xe3\x83\x87\xe3\x82\xa3\" {\r\n\tvisible 0\r\n\tmirror 0\r\n"
      "\tvertex 5 {\r\n\t\t0 0 0\r\n\t\t0 0 1.5e2\r\n\t\t100 0 100\r\n\t\t100 0 0\r\n\t\t-1.0E+001 0 0\r\n\t}\r\n"
      "\tvertexattr {\r\n\t\tuid {\r\n\t\t\t1\r\n\t\t}\r\n\t}\r\n"
      "\tface 3 {\r\n\t\t2 V(0 4) M(0)\r\n\t\t3 V(0 1 2) M(0) COL(4294967295 1 1) UV(0 0 0 1 1 1)\r\n"
      "\t\t4 V(0 1 2 3)\r\n\t}\r\n}\r\n"
      "Eof\r\n";
  kit::mqo::Document doc;
  ASSERT_TRUE(kit::mqo::ParseDocument(text, doc));
  ASSERT_EQ(doc.materials.size(), 1u);
  const kit::mqo::Material& m = doc.materials[0];
  EXPECT_EQ(m.name, "\xe8\xbb\x8a");
  // The texture name is kept exactly as written, doubled backslash included.
  EXPECT_EQ(m.texture, "car\\\\body (2).png");
  EXPECT_FLOAT_EQ(m.colour[1], 0.25f);
  EXPECT_FLOAT_EQ(m.colour[3], 0.5f);
  EXPECT_FLOAT_EQ(m.specular, 0.1f);
  EXPECT_FLOAT_EQ(m.power, 7.0f);
  ASSERT_EQ(doc.objects.size(), 1u);
  EXPECT_FALSE(doc.objects[0].visible);
  ASSERT_EQ(doc.objects[0].vertices.size(), 5u);
  // Exponent forms are read as numbers: 1.5e2 is 150 and -1.0E+001 is -10.
  EXPECT_FLOAT_EQ(doc.objects[0].vertices[1].z, 150.0f);
  EXPECT_FLOAT_EQ(doc.objects[0].vertices[4].x, -10.0f);
  // The 2-corner line is skipped, the triangle gives one triangle and the quad gives two: three in
  // all.
  ASSERT_EQ(doc.objects[0].triangles.size(), 3u);
  EXPECT_EQ(doc.objects[0].triangles[0].material, 0);
  // A face with no M( ) gets material -1.
  EXPECT_EQ(doc.objects[0].triangles[2].material, -1);
}

// Two faces folded along the edge from vertex 0 to vertex 1, each tilted by tilt from level.
std::vector<VECTOR> Fold(const std::vector<kit::mqo::Triangle>& tris, float tilt, bool smooth, float facet) {
  // Vertices 0 and 1 form the hinge on the z axis. Vertices 2 and 3 drop by sin(tilt) on either
  // side, so each face's normal leans tilt away from straight up.
  const float c = std::cos(tilt), s = std::sin(tilt);
  const std::vector<VECTOR> v = {{0, 0, 0}, {0, 0, 1}, {c, -s, 0}, {-c, -s, 0}};
  return kit::CornerNormals(v, tris, smooth, facet);
}

TEST(ModelNormalsTest, SmoothShadingBlendsOnlyAcrossEdgesWithinTheFacetAngle) {
  // The normals come back per triangle corner: n[0..2] for the first face and n[3..5] for the
  // second. n[0] and n[3] are both vertex 0.
  const std::vector<kit::mqo::Triangle> tris = {{{0, 1, 2}}, {{0, 3, 1}}};
  auto y = [](const VECTOR& n) { return n.y; };
  // A gentle fold (2 x 10 degrees): the shared corners take the mean, straight up.
  std::vector<VECTOR> n = Fold(tris, 0.1745f, true, 59.5f);
  EXPECT_NEAR(y(n[0]), 1.0f, 1e-5);
  EXPECT_NEAR(n[0].x, 0.0f, 1e-5);
  EXPECT_LT(y(n[2]), 0.99f);  // corner 2 belongs to one face only
  // A sharp fold (2 x 40 degrees, 80 between the faces) stays sharp, unless the facet allows it.
  n = Fold(tris, 0.698f, true, 59.5f);
  // At 40 degrees each way the faces meet at 80, past the 59.5 facet, so corner 0 keeps its own
  // face's normal, with y = cos(0.698).
  EXPECT_NEAR(y(n[0]), std::cos(0.698f), 1e-5);
  n = Fold(tris, 0.698f, true, 90.0f);
  EXPECT_NEAR(y(n[0]), 1.0f, 1e-5);
  // Flat shading keeps every face's own normal.
  n = Fold(tris, 0.1745f, false, 59.5f);
  EXPECT_NEAR(y(n[0]), std::cos(0.1745f), 1e-5);
  // Flat normals of the two faces at the shared vertex are mirror images in x.
  EXPECT_NEAR(n[0].x, -n[3].x, 1e-5);
}

struct BadFile {
  const char* name;
  std::string text;  // empty: the file is not written at all
};

// The text must contain every string the cases below replace, because Replace assumes its `from`
// is present. It changes only the first occurrence.
std::string Valid() { return MqoText().Material("\"m\" col(1 1 1 1)").Floor("road", 100, 0).Text(); }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST_F(ModelTest, BadFilesGiveMinusOne) {
  const std::string good = Valid();
  const std::vector<BadFile> cases = {
      {"missing", ""},
      {"empty file", "\n"},
      {"not a model", "PNG\x89 not a model at all"},
      {"wrong format line", Replace(good, "Format Text", "Format Compress")},
      {"cut in the vertices", good.substr(0, good.find("100.0000 0.0000 100.0000"))},
      {"cut before Eof", good.substr(0, good.find("Eof"))},
      {"fewer vertices than counted", Replace(good, "vertex 4", "vertex 5")},
      {"more vertices than counted", Replace(good, "vertex 4", "vertex 3")},
      {"more faces than counted", Replace(good, "face 1", "face 0")},
      {"absurd count", Replace(good, "vertex 4", "vertex 2000000000")},
      {"count beyond int", Replace(good, "vertex 4", "vertex 99999999999999999999")},
      {"negative count", Replace(good, "vertex 4", "vertex -4")},
      {"vertex index out of range", Replace(good, "V(0 1 2 3)", "V(0 1 2 4)")},
      {"negative vertex index", Replace(good, "V(0 1 2 3)", "V(0 -1 2 3)")},
      {"material out of range", Replace(good, "V(0 1 2 3)", "V(0 1 2 3) M(1)")},
      {"too few corners in V", Replace(good, "V(0 1 2 3)", "V(0 1 2)")},
      {"no V", Replace(good, "V(0 1 2 3)", "M(0)")},
      {"number that is not", Replace(good, "100.0000 0.0000 100.0000", "100.0000 zero 100.0000")},
      {"infinite coordinate", Replace(good, "100.0000 0.0000 100.0000", "100.0000 inf 100.0000")},
      {"material count lies", Replace(good, "Material 1", "Material 2")},
      {"unclosed object", Replace(good, "}\nEof", "Eof")},
      {"stray brace", Replace(good, "Eof", "}\nEof")},
      {"unclosed parenthesis", Replace(good, "col(1 1 1 1)", "col(1 1 1 1")},
      {"unclosed quote", Replace(good, "Object \"road\"", "Object \"road")},
  };
  for (const BadFile& c : cases) {
    const std::string file = std::string("bad_") + c.name + ".mqo";
    // Removes any file left from an earlier run, so the "missing" case, which writes nothing,
    // really finds no file.
    std::remove(file.c_str());
    if (!c.text.empty()) WriteFile(file, c.text);
    EXPECT_EQ(MV1LoadModel(file.c_str()), -1) << c.name;
  }
  // The unaltered text loads, so each -1 above comes from its own change.
  EXPECT_GT(MV1LoadModel(WriteFile("good.mqo", good).c_str()), 0);
}

// Every textured material costs a look at the disk, so a file may give only so many.
TEST_F(ModelTest, MaterialCountIsBoundedAcrossChunks) {
  struct Row {
    const char* name;
    std::vector<int> chunks;  // materials in each "Material" chunk
    bool loads;
  };
  const int limit = kit::mqo::kMaxMaterials;
  const Row rows[] = {
      {"at the limit", {limit}, true},
      {"at the limit in two chunks", {limit - 1, 1}, true},
      {"one past", {limit + 1}, false},
      {"one past in two chunks", {limit, 1}, false},
  };
  for (const Row& row : rows) {
    std::string chunks;
    for (int count : row.chunks) {
      chunks += "Material " + std::to_string(count) + " {\n";
      // Every material names the same missing file, so the count test also checks that the missing
      // texture is reported only once.
      for (int i = 0; i < count; ++i) chunks += "\t\"m\" col(1 1 1 1) tex(\"missing.png\")\n";
      chunks += "}\n";
    }
    const std::string file =
        WriteFile("materials.mqo", Replace(MqoText().Floor("road", 100, 0).Text(), "Object", chunks + "Object"));
    testing::internal::CaptureStderr();
    const int model = MV1LoadModel(file.c_str());
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string refusal = "more than " + std::to_string(limit) + " materials";
    EXPECT_EQ(model > 0, row.loads) << row.name;
    // Loaded, the one missing texture is told once, however many materials name it.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << row.name << "\n" << errors;
    EXPECT_EQ(errors.find(refusal) != std::string::npos, !row.loads) << row.name << "\n" << errors;
  }
}

TEST_F(ModelTest, EachLoadIsItsOwnInstanceAndDeletingIsIdempotent) {
  const std::string file = WriteFile("twice.mqo", MqoText().Floor("a", 100, 0).Floor("b", 100, 10).Text());
  const int first = MV1LoadModel(file.c_str());
  const int second = MV1LoadModel(file.c_str());
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  ASSERT_NE(first, second);
  MV1SetFrameVisible(first, 0, 0);
  // Moving the second instance 1000 along x takes its floor away from the probe at the origin,
  // while the first instance's stays under it.
  MV1SetPosition(second, VGet(1000, 0, 0));
  EXPECT_EQ(DrawnFrames(first), (std::vector<int>{1}));
  EXPECT_EQ(DrawnFrames(second), (std::vector<int>{0, 1}));
  EXPECT_EQ(MV1CollCheck_Line(first, 0, VGet(0, 5, 0), VGet(0, -5, 0)).HitFlag, 1);
  EXPECT_EQ(MV1CollCheck_Line(second, 0, VGet(0, 5, 0), VGet(0, -5, 0)).HitFlag, 0);

  EXPECT_EQ(MV1DeleteModel(first), 0);
  EXPECT_EQ(MV1DeleteModel(first), -1);
  EXPECT_EQ(MV1DeleteModel(0), -1);
  EXPECT_EQ(MV1DeleteModel(-1), -1);
  // A deleted handle draws nothing and its calls return -1 or no hit. The other instance still
  // draws both frames.
  EXPECT_EQ(DrawnFrames(first), std::vector<int>{});
  EXPECT_EQ(MV1SetPosition(first, VGet(0, 0, 0)), -1);
  EXPECT_EQ(MV1CollCheck_Line(first, 0, VGet(0, 5, 0), VGet(0, -5, 0)).HitFlag, 0);
  EXPECT_EQ(DrawnFrames(second), (std::vector<int>{0, 1}));
}

TEST_F(ModelTest, DrawingPlacesTheModelAndReusesItsUploadedVertices) {
  const std::string file = WriteFile("draw.mqo", MqoText()
                                                     .Material("\"red\" col(1 0 0 1)")
                                                     .Material("\"blue\" col(0 0 1 1)")
                                                     .Object("car", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}},
                                                             {"3 V(0 1 2) M(1)", "3 V(0 2 3) M(0)", "3 V(0 1 3)"})
                                                     .Text());
  const int model = MV1LoadModel(file.c_str());
  MV1SetScale(model, VGet(0.5f, 0.5f, 0.5f));
  MV1SetPosition(model, VGet(10, 20, 30));
  HeadlessClearCalls();
  MV1DrawModel(model);
  const std::vector<kit::KitCall> first = MeshDraws();
  // Materials are drawn in order, one mesh each, and the faces without a material come last as
  // their own mesh.
  ASSERT_EQ(first.size(), 3u);  // red, blue and the faces without a material
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(first[k].handle, model);
    EXPECT_EQ(first[k].i[1], k);
    EXPECT_EQ(first[k].i[2], 3);
    // f[0..2] carry the model's position and f[3] its scale.
    EXPECT_FLOAT_EQ(first[k].f[0], 10);
    EXPECT_FLOAT_EQ(first[k].f[1], 20);
    EXPECT_FLOAT_EQ(first[k].f[2], 30);
    EXPECT_FLOAT_EQ(first[k].f[3], 0.5f);
  }
  EXPECT_EQ(HeadlessCalls().back().op, "MV1DrawModel");
  // The closing whole-model entry counts all three triangles.
  EXPECT_EQ(HeadlessCalls().back().i[1], 3);

  MV1SetRotationXYZ(model, VGet(0, 1, 0));
  HeadlessClearCalls();
  MV1DrawModel(model);
  const std::vector<kit::KitCall> second = MeshDraws();
  ASSERT_EQ(second.size(), 3u);
  // i[3] identifies a mesh's uploaded vertices. It must not change when only the model's rotation
  // does, yet it differs from one mesh to the next.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(second[k].i[3], first[k].i[3]) << "mesh version changed";
  EXPECT_NE(second[0].i[3], second[1].i[3]);
}

}  // namespace
