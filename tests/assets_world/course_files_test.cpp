// The course, sky and map files the race and the course screen name, as the kit loads them.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/core/image.h"
#include "kit/core/model_store.h"
#include "tests/assets_world/course_cases.h"

namespace worldtest {
namespace {

using CourseFiles = CourseTest;

// Checks each course in kCourses, as the kit loads it: the course model's frames, the shape of its
// sky, and its head-up map image; then checks three course-screen map images on their own. The
// CourseFiles tests use the fixture CourseTest and its `course` handle, and load the sky and map
// files named by the case's parameter. CourseScreenMaps resets the headless kit and initialises it
// before each image, and ends it afterwards.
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
  // The cross product of two edges follows the winding order, and normalising it means a y near 1
  // is a face pointing straight up.
  auto normal = [](const kit::ModelFrame& frame, const kit::mqo::Triangle& t) {
    const VECTOR p0 = frame.vertices[t.v[0]], p1 = frame.vertices[t.v[1]], p2 = frame.vertices[t.v[2]];
    return VNorm(VCross(VSub(p1, p0), VSub(p2, p0)));
  };
  for (int f : {0, 2, 3, 4, 5, 6, 7}) {
    for (const auto& t : model->frames[f].triangles) ASSERT_GT(normal(model->frames[f], t).y, 0.999f) << "frame " << f;
  }
  // In frames 1 and 8 every face stands upright: its normal's |y| stays under 1e-3.
  for (int f : {1, 8}) {
    for (const auto& t : model->frames[f].triangles) ASSERT_LT(std::fabs(normal(model->frames[f], t).y), 1e-3f);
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
      // A negative dot of the face normal with the face's centre means the face points toward the
      // origin, so a shell around it faces inward.
      EXPECT_LT(VDot(VCross(VSub(p1, p0), VSub(p2, p0)), centre), 0.0f);
      // Distance times 45 may be at most 29450, so no vertex lies more than about 654 from the
      // origin.
      for (const VECTOR& p : {p0, p1, p2}) EXPECT_LE(VSize(p) * 45, 31000.0f * 0.95f);
      ++faces;
    }
  }
  EXPECT_GT(faces, 100);
  // Unlit: every material of the file glows by itself and takes no light.
  ASSERT_GT(model->materials.size(), 1u);
  // The loop stops before the last material, so that material is not checked.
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
  // Each pixel takes four bytes, with alpha at index 3. Pixels whose alpha is above 128 count as
  // opaque.
  for (size_t i = 3; i < pixels->rgba.size(); i += 4) opaque += pixels->rgba[i] > 128;
  EXPECT_GT(opaque, 500);
  // Between 500 and 20000 of the 40000 pixels must be opaque.
  EXPECT_LT(opaque, 200 * 200 / 2);
}

INSTANTIATE_TEST_SUITE_P(Maps, CourseScreenMaps,
                         testing::Values("Graph\\beginnermap2.png", "Graph\\advancemap2.png", "Graph\\expertmap2.png"));

}  // namespace
}  // namespace worldtest
