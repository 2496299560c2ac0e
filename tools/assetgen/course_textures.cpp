#include "tools/assetgen/course_textures.h"

#include <cstdint>
#include <initializer_list>

namespace assetgen {

const char* const kKerbTexture = "..\\Graph\\kerb.png";
const char* const kEdgeTexture = "..\\Graph\\roadedge.png";
const char* const kWallTexture = "..\\Graph\\trackwall.png";

namespace {

struct Colour {
  uint8_t r, g, b;
};

Picture Filled(int width, int height, Colour c) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = c.r;
    p.rgba[i + 1] = c.g;
    p.rgba[i + 2] = c.b;
    p.rgba[i + 3] = 255;
  }
  return p;
}

// Paints columns x0..x1-1 and rows y0..y1-1.
void Fill(Picture* p, int x0, int y0, int x1, int y1, Colour c) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = &p->rgba[(static_cast<size_t>(y) * p->width + x) * 4];
      px[0] = c.r;
      px[1] = c.g;
      px[2] = c.b;
    }
  }
}

constexpr Colour kAsphalt{92, 92, 99}, kWhite{235, 235, 230}, kRed{210, 30, 25};

}  // namespace

Picture KerbPicture() {
  Picture p = Filled(32, 8, kWhite);
  Fill(&p, 0, 0, 16, 8, kRed);
  return p;
}

// A solid line near the wall and a dashed one inside it.
Picture EdgePicture() {
  Picture p = Filled(32, 16, kAsphalt);
  Fill(&p, 0, 2, 32, 5, kWhite);
  Fill(&p, 0, 10, 14, 13, kWhite);
  return p;
}

// Light concrete under a blue top band, a dark foot where it meets the road, and one dark post
// each repeat.
Picture WallPicture() {
  Picture p = Filled(64, 32, Colour{200, 196, 186});
  Fill(&p, 0, 0, 64, 6, Colour{40, 80, 170});
  Fill(&p, 0, 22, 64, 32, Colour{70, 70, 74});
  Fill(&p, 0, 0, 6, 32, Colour{45, 45, 50});
  return p;
}

bool WriteCourseTextures(const std::string& root) {
  const std::string graph = root + "/Graph/";
  return WritePng(graph + "kerb.png", KerbPicture()) && WritePng(graph + "roadedge.png", EdgePicture()) &&
         WritePng(graph + "trackwall.png", WallPicture());
}

}  // namespace assetgen
