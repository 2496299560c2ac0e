// The sample courses: each layout forward and mirrored (the reverse course), its skies and maps.
#include "tools/assetgen/asset_sets.h"
#include "tools/assetgen/course_layout.h"
#include "tools/assetgen/course_map.h"
#include "tools/assetgen/course_model.h"
#include "tools/assetgen/course_textures.h"

namespace assetgen {
namespace {

// Course and sky models are drawn 45 times their file size.
constexpr float kCourseScale = 45.0f;

struct CourseFiles {
  const CourseLayout& (*layout)();
  const char* forward;  // file stem; the reverse course adds "Rev"
  MapPlacement forwardMap;
  MapPlacement reverseMap;
};

bool WriteModel(const std::string& path, const MqoModel& model) { return WriteFile(path, FormatMqo(model)); }

bool WriteCourse(const std::string& root, const CourseFiles& files) {
  Track track;
  if (!BuildTrack(files.layout(), &track)) return false;
  const std::string stem = files.forward;
  MqoModel forward = BuildCourseModel(track);
  MqoModel reverse = forward;
  MirrorModel(&reverse);
  ShrinkModel(&forward, kCourseScale);
  ShrinkModel(&reverse, kCourseScale);
  // The first file that cannot be written ends the run, with its one line on stderr.
  return WriteModel(root + "/Model/" + stem + ".mqo", forward) &&
         WriteModel(root + "/Model/" + stem + "Rev.mqo", reverse) &&
         WritePng(root + "/Graph/" + stem + "map.png", DrawHudMap(track, files.forwardMap, false)) &&
         WritePng(root + "/Graph/" + stem + "Revmap.png", DrawHudMap(track, files.reverseMap, true)) &&
         WritePng(root + "/Graph/" + stem + "map2.png", DrawOverviewMap(track));
}

}  // namespace

bool GenerateWorld(const std::string& root) {
  if (!WriteCourseTextures(root)) return false;
  const CourseFiles courses[] = {
      {BeginnerLayout, "beginner", {136, 8090, 243, 284, 24240, 247}, {132, 8090, 243, 284, 24240, 247}},
      {AdvanceLayout, "advance", {197, 26840, 240, 291, 21480, 252}, {227, 26840, 240, 291, 21480, 252}},
      {ExpertLayout, "expert", {182, 38670, 383, 288, 26300, 376}, {220, 38670, 383, 288, 26300, 376}},
  };
  for (const CourseFiles& c : courses) {
    if (!WriteCourse(root, c)) return false;
  }

  struct Sky {
    const char* file;
    SkyColours colours;
  };
  const Sky skies[] = {
      {"beginsky", {{0.20f, 0.42f, 0.85f}, {0.72f, 0.85f, 0.97f}, {0.30f, 0.42f, 0.26f}}},
      {"sky", {{0.55f, 0.66f, 0.82f}, {0.93f, 0.94f, 0.95f}, {0.62f, 0.64f, 0.60f}}},
      {"expertsky", {{0.16f, 0.20f, 0.45f}, {0.98f, 0.62f, 0.32f}, {0.28f, 0.22f, 0.20f}}},
      {"expertskyRev", {{0.04f, 0.03f, 0.12f}, {0.55f, 0.16f, 0.22f}, {0.10f, 0.07f, 0.08f}}},
  };
  for (const Sky& s : skies) {
    if (!WriteModel(root + "/Model/" + s.file + ".mqo", BuildSky(s.colours))) return false;
  }
  return true;
}

}  // namespace assetgen
