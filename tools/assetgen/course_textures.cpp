#include "tools/assetgen/course_textures.h"

#include "tools/assetgen/canvas.h"

namespace assetgen {

const char* const kKerbTexture = "..\\Graph\\kerb.png";
const char* const kEdgeTexture = "..\\Graph\\roadedge.png";
const char* const kWallTexture = "..\\Graph\\trackwall.png";

namespace {

constexpr Rgba kAsphalt{92, 92, 99, 255}, kWhite{235, 235, 230, 255}, kRed{210, 30, 25, 255};

}  // namespace

Picture KerbPicture() {
  Picture p = MakePicture(32, 8, kWhite);
  FillRect(p, 0, 0, 16, 8, kRed);
  return p;
}

// A solid line near the wall and a dashed one inside it.
Picture EdgePicture() {
  Picture p = MakePicture(32, 16, kAsphalt);
  FillRect(p, 0, 2, 32, 5, kWhite);
  FillRect(p, 0, 10, 14, 13, kWhite);
  return p;
}

// Light concrete under a blue top band, a dark foot where it meets the road, and one dark post
// each repeat.
Picture WallPicture() {
  Picture p = MakePicture(64, 32, Rgba{200, 196, 186, 255});
  FillRect(p, 0, 0, 64, 6, Rgba{40, 80, 170, 255});
  FillRect(p, 0, 22, 64, 32, Rgba{70, 70, 74, 255});
  FillRect(p, 0, 0, 6, 32, Rgba{45, 45, 50, 255});
  return p;
}

bool WriteCourseTextures(const std::string& root) {
  const std::string graph = root + "/Graph/";
  return WritePng(graph + "kerb.png", KerbPicture()) && WritePng(graph + "roadedge.png", EdgePicture()) &&
         WritePng(graph + "trackwall.png", WallPicture());
}

}  // namespace assetgen
