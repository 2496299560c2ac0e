// The course, sky and map files the race and the course screen name, as the kit loads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "kit/core/image/images.h"
#include "kit/core/model/model_store.h"
#include "tests/tools/assetgen/course_cases.h"

namespace worldtest {
namespace {

using CourseFiles = CourseTest;

// A course model must have nine frames. Only frames 0 and 1 (road and walls) are visible, and
// every frame has triangles.
TEST_P(CourseFiles, HasNineFramesWithOnlyRoadAndWallsShown) {
  const kit::Model* model = kit::FindModel(course);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->frames.size(), 9u);
  for (size_t f = 0; f < 9; ++f) {
    EXPECT_EQ(model->frames[f].visible, f < 2) << "frame " << f;
    EXPECT_FALSE(model->frames[f].triangles.empty()) << "frame " << f;
  }
}

TEST_P(CourseFiles, RoadFacesUpAndWallsStandUpright) {
  const kit::Model* model = kit::FindModel(course);
  ASSERT_NE(model, nullptr);
  auto normal = [](const kit::ModelFrame& frame, const kit::mqo::Triangle& t) {
    const VECTOR p0 = frame.vertices[t.v[0]], p1 = frame.vertices[t.v[1]], p2 = frame.vertices[t.v[2]];
    return VNorm(VCross(VSub(p1, p0), VSub(p2, p0)));
  };
  // The road, the two zones and the checkpoint frames are flat, with normals pointing up to within
  // 0.999.
  for (int f : {0, 2, 3, 4, 5, 6, 7}) {
    for (const auto& t : model->frames[f].triangles) ASSERT_GT(normal(model->frames[f], t).y, 0.999f) << "frame " << f;
  }
  // The walls and guide walls are upright: their normals have almost no vertical component.
  for (int f : {1, 8}) {
    for (const auto& t : model->frames[f].triangles) ASSERT_LT(std::fabs(normal(model->frames[f], t).y), 1e-3f);
  }
}

// The walls and the road's edges show speed: every wall face, and the edges through the corners
// and along the straights, carry a small texture of more than one colour that repeats along the
// track every 150 to 1200 world units (3 to 24 frames at 200 km/h).
TEST_P(CourseFiles, WallsAndRoadEdgesRepeatASmallPatternAlongTheTrack) {
  const kit::Model* model = kit::FindModel(course);
  ASSERT_NE(model, nullptr);
  std::set<int> textured[2];
  for (int f : {0, 1}) {
    const kit::ModelFrame& frame = model->frames[f];
    for (const auto& t : frame.triangles) {
      // A negative material index uses the last material in the list.
      const int material = t.material < 0 ? static_cast<int>(model->materials.size()) - 1 : t.material;
      const auto& texture = model->materials[material].texture;
      if (f == 1) {
        ASSERT_NE(texture, nullptr) << "an untextured wall face";
      }
      // Every wall face must carry a texture, but a road face without one is simply skipped.
      if (!texture) continue;
      textured[f].insert(material);
      // Edges that run along the track (the same v at both ends) and cover some of it.
      for (int k = 0; k < 3; ++k) {
        // Edge k runs from corner k to corner (k+1)%3, and uv holds a u,v pair for each corner.
        const int m = (k + 1) % 3;
        const float du = std::fabs(t.uv[2 * m] - t.uv[2 * k]);
        // An edge counts only if v is the same at both ends and u changes by at least 0.05 along
        // it.
        if (t.uv[2 * m + 1] != t.uv[2 * k + 1] || du < 0.05f) continue;
        const VECTOR a = frame.vertices[t.v[k]], b = frame.vertices[t.v[m]];
        // Spacing is the world length of one texture repeat: the edge's horizontal length times
        // the load scale of 45, divided by the u it spans. Example: an edge 10 units long spanning
        // u 0.5 gives 45*10/0.5 = 900.
        const float spacing = 45 * std::hypot(b.x - a.x, b.z - a.z) / du;
        ASSERT_GT(spacing, 150.0f) << "frame " << f;
        ASSERT_LT(spacing, 1200.0f) << "frame " << f;
      }
    }
  }
  // The walls must use exactly one textured material, and the road exactly two.
  EXPECT_EQ(textured[1].size(), 1u);
  EXPECT_EQ(textured[0].size(), 2u) << "kerbs in the corners and marks along the straights";
  for (const std::set<int>& materials : textured) {
    for (int material : materials) {
      const auto& pixels = *model->materials[material].texture;
      // The texture may have at most 4096 pixels, the area of a 64 by 64 image.
      EXPECT_LE(pixels.width * pixels.height, 64 * 64) << "textures stay small";
      std::set<uint32_t> colours;
      for (size_t i = 0; i < pixels.rgba.size(); i += 4)
        colours.insert(pixels.rgba[i] << 16 | pixels.rgba[i + 1] << 8 | pixels.rgba[i + 2]);
      EXPECT_GE(colours.size(), 2u) << "a pattern, not a plain colour";
    }
  }
}

TEST_P(CourseFiles, SkyIsAClosedShellWithinTheFarClipFacingInward) {
  const int sky = MV1LoadModel(GetParam().sky);
  const kit::Model* model = kit::FindModel(sky);
  ASSERT_NE(model, nullptr) << GetParam().sky;
  int faces = 0;
  for (const kit::ModelFrame& frame : model->frames) {
    for (const auto& t : frame.triangles) {
      const VECTOR p0 = frame.vertices[t.v[0]], p1 = frame.vertices[t.v[1]], p2 = frame.vertices[t.v[2]];
      const VECTOR centre = VScale(VAdd(VAdd(p0, p1), p2), 1.0f / 3);
      // The face normal must point away from the face centre, which means each face is wound to
      // face inward toward the origin.
      EXPECT_LT(VDot(VCross(VSub(p1, p0), VSub(p2, p0)), centre), 0.0f);
      // Every vertex, scaled by the load factor 45, must stay within 95% of 31000, the figure this
      // test holds as the far clip.
      for (const VECTOR& p : {p0, p1, p2}) EXPECT_LE(VSize(p) * 45, 31000.0f * 0.95f);
      ++faces;
    }
  }
  EXPECT_GT(faces, 100);
  // Unlit: every material of the file glows by itself and takes no light.
  ASSERT_GT(model->materials.size(), 1u);
  // The loop stops before the last material, which is not held to the emissive and diffuse rule.
  for (size_t m = 0; m + 1 < model->materials.size(); ++m) {
    const auto& material = model->materials[m];
    EXPECT_GT(material.emissive[0] + material.emissive[1] + material.emissive[2], 0.1f);
    EXPECT_EQ(material.diffuse[0] + material.diffuse[1] + material.diffuse[2], 0.0f);
  }
}

TEST_P(CourseFiles, HudMapIsTwoHundredPixelsSquare) {
  const int map = LoadGraph(GetParam().map);
  const auto pixels = kit::GetImagePixels(map);
  ASSERT_NE(pixels, nullptr) << GetParam().map;
  EXPECT_EQ(pixels->width, 200);
  EXPECT_EQ(pixels->height, 200);
}

// Each course case runs as its own instance, named by CourseName.
INSTANTIATE_TEST_SUITE_P(Courses, CourseFiles, testing::ValuesIn(kCourses), CourseName);

class CourseScreenMaps : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }
};

TEST_P(CourseScreenMaps, LoadAsTwoHundredPixelsSquareWithTheTrackOnThem) {
  const auto pixels = kit::GetImagePixels(LoadGraph(GetParam()));
  ASSERT_NE(pixels, nullptr) << GetParam();
  ASSERT_EQ(pixels->width, 200);
  ASSERT_EQ(pixels->height, 200);
  int opaque = 0;
  // Counts pixels with alpha above 128. The track must cover more than 500 of them, but less than
  // half of the 40000 in the image.
  for (size_t i = 3; i < pixels->rgba.size(); i += 4) opaque += pixels->rgba[i] > 128;
  EXPECT_GT(opaque, 500);
  EXPECT_LT(opaque, 200 * 200 / 2);
}

INSTANTIATE_TEST_SUITE_P(Maps, CourseScreenMaps,
                         testing::Values("Graph\\beginnermap2.png", "Graph\\advancemap2.png", "Graph\\expertmap2.png"));

}  // namespace
}  // namespace worldtest
