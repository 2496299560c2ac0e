#include "tools/assetgen/course_model.h"

#include <cmath>
#include <utility>

#include "tools/assetgen/course_textures.h"

namespace assetgen {
namespace {

enum CourseMaterial { kAsphalt, kGrass, kStripe, kWall, kMarker, kKerb, kEdge };

// What a band of the road shows segment by segment.
enum class Band { kVerge, kMiddle, kEdge };

// Heights relative to the road: walls and guide walls reach below it so that a car capsule
// never passes under them, and well above a car.
constexpr double kWallBottom = -60.0, kWallTop = 260.0;
constexpr double kGuideBottom = -120.0, kGuideTop = 320.0;
// Kerbs line the road's edges through the corners.
constexpr double kKerbWidth = 90.0;
// Zones and checkpoints float just above the road, within the lap probe's reach.
constexpr double kMarkerLift = 2.0;
// The side reach of zones and checkpoints beyond each wall.
constexpr double kMarkerOverlap = 50.0;

struct Vec3 {
  double x, y, z;
};

Vec3 Minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

int Vertex(MqoObject* o, Vec3 p) {
  return o->AddVertex(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// A triangle whose normal, normalise((p1 - p0) x (p2 - p0)), points to the side of `facing`.
void AddFacingTriangle(MqoObject* o, int a, int b, int c, Vec3 facing, int material) {
  auto at = [o](int i) {
    return Vec3{o->vertices[3 * i], o->vertices[3 * i + 1], o->vertices[3 * i + 2]};
  };
  const Vec3 n = Cross(Minus(at(b), at(a)), Minus(at(c), at(a)));
  if (Dot3(n, facing) < 0) std::swap(b, c);
  o->AddTriangle(a, b, c, material);
}

// A flat four-sided piece given round its rim, as two triangles facing one way.
void AddFacingQuad(MqoObject* o, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 facing, int material) {
  const int a = Vertex(o, p0), b = Vertex(o, p1), c = Vertex(o, p2), d = Vertex(o, p3);
  AddFacingTriangle(o, a, b, c, facing, material);
  AddFacingTriangle(o, a, c, d, facing, material);
}

Vec3 At(Point2 p, double y) { return {p.x, y, p.z}; }

MqoMaterial Material(const char* name, float r, float g, float b, const char* texture = "") {
  MqoMaterial m;
  m.texture = texture;
  m.name = name;
  m.colour[0] = r;
  m.colour[1] = g;
  m.colour[2] = b;
  return m;
}

// A flat four-sided piece given round its rim with texture coordinates (u, v) per corner, as two
// triangles facing one way.
void AddTexturedQuad(MqoObject* o, const Vec3 (&p)[4], const float (&uv)[8], Vec3 facing, int material) {
  const bool reversed = Dot3(Cross(Minus(p[1], p[0]), Minus(p[2], p[0])), facing) < 0;
  const int index[4] = {Vertex(o, p[0]), Vertex(o, p[1]), Vertex(o, p[2]), Vertex(o, p[3])};
  const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& t : triangles) {
    MqoFace f;
    f.material = material;
    for (int k = 0; k < 3; ++k) {
      const int corner = t[reversed ? (3 - k) % 3 : k];
      f.v[k] = index[corner];
      f.uv[2 * k] = uv[2 * corner];
      f.uv[2 * k + 1] = uv[2 * corner + 1];
    }
    o->faces.push_back(f);
  }
}

// Arc length at the far end of segment i (the last segment ends at the track's length).
double SegmentEnd(const Track& track, size_t i) {
  return i + 1 < track.points.size() ? track.distance[i + 1] : track.length;
}

// A band between two lateral offsets of the centre line, segment by segment.
void AddRoadBand(const Track& track, MqoObject* road, double from, double to, double y, Band band) {
  const size_t n = track.points.size();
  const double stripeFrom = track.lineDistance - kStripeDepth / 2;
  const double stripeTo = track.lineDistance + kStripeDepth / 2;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const double mid = track.distance[i] + 0.5 * (SegmentEnd(track, i) - track.distance[i]);
    auto inStripe = [&](double s) { return s > stripeFrom && s < stripeTo; };
    const Vec3 corners[4] = {At(OffsetVertex(track, i, from), y), At(OffsetVertex(track, j, from), y),
                             At(OffsetVertex(track, j, to), y), At(OffsetVertex(track, i, to), y)};
    if (band == Band::kEdge) {
      // Kerb stripes through the corners, edge marks along the straights; v runs from the wall in.
      const int material = track.curved[i] ? kKerb : kEdge;
      const double period = track.curved[i] ? kKerbPeriod : kEdgePeriod;
      const float u0 = static_cast<float>(track.distance[i] / period);
      const float u1 = static_cast<float>(SegmentEnd(track, i) / period);
      const float vFrom = from < 0 ? 0.0f : 1.0f, vTo = 1.0f - vFrom;
      AddTexturedQuad(road, corners, {u0, vFrom, u1, vFrom, u1, vTo, u0, vTo}, {0, 1, 0}, material);
      continue;
    }
    int material = kGrass;
    if (band == Band::kMiddle) material = inStripe(mid) || inStripe(mid - track.length) ? kStripe : kAsphalt;
    AddFacingQuad(road, corners[0], corners[1], corners[2], corners[3], {0, 1, 0}, material);
  }
}

// Vertical bands along a lateral offset, facing toward `inward` (+1: to the right of travel). The
// course walls carry the wall texture, repeating along the track; the hidden guide walls none.
void AddWallBand(const Track& track, MqoObject* walls, double offset, double inward, double bottom,
                 double top, int material) {
  const size_t n = track.points.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Point2 a = OffsetVertex(track, i, offset), b = OffsetVertex(track, j, offset);
    const Point2 along{b.x - a.x, b.z - a.z};
    const Point2 right = RightOf(along);
    const Vec3 facing{right.x * inward, 0, right.z * inward};
    if (material != kWall) {
      AddFacingQuad(walls, At(a, bottom), At(b, bottom), At(b, top), At(a, top), facing, material);
      continue;
    }
    const float u0 = static_cast<float>(track.distance[i] / kWallPeriod);
    const float u1 = static_cast<float>(SegmentEnd(track, i) / kWallPeriod);
    AddTexturedQuad(walls, {At(a, bottom), At(b, bottom), At(b, top), At(a, top)}, {u0, 1, u1, 1, u1, 0, u0, 0},
                    facing, material);
  }
}

// A flat piece across the road, wall to wall, from one arc length to another on a straight.
void AddCrossing(const Track& track, MqoObject* o, double from, double to) {
  const double reach = track.layout->halfWidth + kMarkerOverlap;
  const double y = track.layout->roadY + kMarkerLift;
  Point2 d0, d1;
  const Point2 c0 = TrackPoint(track, from, &d0), c1 = TrackPoint(track, to, &d1);
  const Point2 r0 = RightOf(d0), r1 = RightOf(d1);
  AddFacingQuad(o, {c0.x - r0.x * reach, y, c0.z - r0.z * reach}, {c0.x + r0.x * reach, y, c0.z + r0.z * reach},
                {c1.x + r1.x * reach, y, c1.z + r1.z * reach}, {c1.x - r1.x * reach, y, c1.z - r1.z * reach},
                {0, 1, 0}, kMarker);
}

}  // namespace

MqoModel BuildCourseModel(const Track& track) {
  const CourseLayout& layout = *track.layout;
  MqoModel model;
  model.materials = {Material("asphalt", 0.36f, 0.36f, 0.39f), Material("grass", 0.25f, 0.52f, 0.22f),
                     Material("line", 0.95f, 0.95f, 0.95f), Material("wall", 1, 1, 1, kWallTexture),
                     Material("marker", 1.0f, 0.2f, 0.2f), Material("kerb", 1, 1, 1, kKerbTexture),
                     Material("edge", 1, 1, 1, kEdgeTexture)};
  const char* names[] = {"road", "wall", "zoneA", "zoneB", "check1", "check2", "check3", "check4", "guide"};
  for (int i = 0; i < 9; ++i) {
    MqoObject o;
    o.name = names[i];
    o.visible = i < 2;
    model.objects.push_back(o);
  }
  const double w = layout.halfWidth, rim = w + kVergeWidth, y = layout.roadY;
  const double kerb = w - kKerbWidth;
  AddRoadBand(track, &model.objects[0], -rim, -w, y, Band::kVerge);
  AddRoadBand(track, &model.objects[0], -w, -kerb, y, Band::kEdge);
  AddRoadBand(track, &model.objects[0], -kerb, kerb, y, Band::kMiddle);
  AddRoadBand(track, &model.objects[0], kerb, w, y, Band::kEdge);
  AddRoadBand(track, &model.objects[0], w, rim, y, Band::kVerge);
  AddWallBand(track, &model.objects[1], -w, 1, y + kWallBottom, y + kWallTop, kWall);
  AddWallBand(track, &model.objects[1], w, -1, y + kWallBottom, y + kWallTop, kWall);

  AddCrossing(track, &model.objects[2], track.lineDistance - kZoneDepth, track.lineDistance);
  AddCrossing(track, &model.objects[3], track.lineDistance, track.lineDistance + kZoneDepth);
  double farX = -1e30, farZ = -1e30;
  for (const Point2& p : track.points) {
    farX = std::fmax(farX, p.x + rim);
    farZ = std::fmax(farZ, p.z + rim);
  }
  for (size_t k = 0; k < 4; ++k) {
    MqoObject* o = &model.objects[4 + k];
    if (k < track.checkpointDistance.size()) {
      const double c = track.checkpointDistance[k];
      AddCrossing(track, o, c - kCheckpointDepth / 2, c + kCheckpointDepth / 2);
    } else {
      // A checkpoint the course does not use: a speck well away from any road.
      const double x = farX + 5000 + 100.0 * k, z = farZ + 5000;
      const int a = Vertex(o, {x, y, z}), b = Vertex(o, {x + 20, y, z}), c = Vertex(o, {x, y, z + 20});
      AddFacingTriangle(o, a, b, c, {0, 1, 0}, kMarker);
    }
  }
  for (double side : {-1.0, 1.0}) {
    AddWallBand(track, &model.objects[8], layout.lineOffset + side * kGuideHalfWidth, -side,
                y + kGuideBottom, y + kGuideTop, kMarker);
  }
  return model;
}

void MirrorModel(MqoModel* model) {
  for (MqoObject& o : model->objects) {
    for (size_t i = 0; i < o.vertices.size(); i += 3) o.vertices[i] = -o.vertices[i];
    for (MqoFace& f : o.faces) {
      for (int a = 1, b = f.corners - 1; a < b; ++a, --b) {
        std::swap(f.v[a], f.v[b]);
        std::swap(f.uv[2 * a], f.uv[2 * b]);
        std::swap(f.uv[2 * a + 1], f.uv[2 * b + 1]);
      }
    }
  }
}

void ShrinkModel(MqoModel* model, float divisor) {
  for (MqoObject& o : model->objects) {
    for (float& v : o.vertices) v /= divisor;
  }
}

MqoModel BuildSky(const SkyColours& colours) {
  constexpr int kBands = 12, kSlices = 24;
  constexpr double kRadius = 600.0;
  MqoModel model;
  MqoObject sky;
  sky.name = "sky";
  for (int band = 0; band < kBands; ++band) {
    // Band 0 at the zenith; the lower half shades from the horizon into the ground colour.
    const double t = (band + 0.5) / kBands;
    const float* from = t < 0.5 ? colours.zenith : colours.horizon;
    const float* to = t < 0.5 ? colours.horizon : colours.ground;
    const double k = t < 0.5 ? std::sqrt(t * 2) : std::sqrt((t - 0.5) * 2);
    MqoMaterial m;
    m.name = "sky" + std::to_string(band);
    for (int c = 0; c < 3; ++c) m.colour[c] = static_cast<float>(from[c] + (to[c] - from[c]) * k);
    m.diffuse = 0;
    m.ambient = 0;
    m.emissive = 1;
    model.materials.push_back(m);
  }
  auto point = [](int band, int slice) {
    const double polar = M_PI * band / kBands, azimuth = 2 * M_PI * slice / kSlices;
    return Vec3{kRadius * std::sin(polar) * std::sin(azimuth), kRadius * std::cos(polar),
                kRadius * std::sin(polar) * std::cos(azimuth)};
  };
  for (int band = 0; band < kBands; ++band) {
    for (int slice = 0; slice < kSlices; ++slice) {
      const Vec3 p0 = point(band, slice), p1 = point(band, slice + 1);
      const Vec3 p2 = point(band + 1, slice + 1), p3 = point(band + 1, slice);
      const Vec3 inward{-(p0.x + p2.x), -(p0.y + p2.y), -(p0.z + p2.z)};
      if (band == 0) {
        AddFacingTriangle(&sky, Vertex(&sky, p0), Vertex(&sky, p2), Vertex(&sky, p3), inward, band);
      } else if (band == kBands - 1) {
        AddFacingTriangle(&sky, Vertex(&sky, p0), Vertex(&sky, p1), Vertex(&sky, p3), inward, band);
      } else {
        AddFacingQuad(&sky, p0, p1, p2, p3, inward, band);
      }
    }
  }
  model.objects.push_back(sky);
  return model;
}

}  // namespace assetgen
