// The car bodies and the two tyre pairs: low-poly shapes sized from each car's wheel and capsule
// geometry. A body file is drawn at half size, so its units are twice the world's; the nose points
// to -Z, the car's left is +X and the origin lies at wheel-centre height.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/assetgen/asset_writers.h"
#include "tools/assetgen/media_parts.h"
#include "tools/assetgen/mqo_writer.h"

namespace assetgen {
namespace {

struct V3 {
  float x, y, z;
};

V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Maps a corner to its texture coordinates (u, v).
using UvMap = void (*)(const V3& p, const void* context, float* uv);

// One face of 3 or 4 corners, wound so that its normal as the kit computes it points along `out`.
void AddFace(MqoObject& o, std::vector<V3> corners, V3 out, int material, UvMap uvMap = nullptr,
             const void* context = nullptr) {
  const V3 n = Cross(Sub(corners[1], corners[0]), Sub(corners[2], corners[0]));
  if (Dot(n, out) < 0) corners = std::vector<V3>(corners.rbegin(), corners.rend());
  MqoFace f;
  f.corners = static_cast<int>(corners.size());
  f.material = material;
  for (int i = 0; i < f.corners; ++i) {
    f.v[i] = o.AddVertex(corners[i].x, corners[i].y, corners[i].z);
    if (uvMap) uvMap(corners[i], context, &f.uv[i * 2]);
  }
  o.faces.push_back(f);
}

// A closed box between two corners, faces outward.
void AddBox(MqoObject& o, V3 lo, V3 hi, int material) {
  const float x[2] = {lo.x, hi.x}, y[2] = {lo.y, hi.y}, z[2] = {lo.z, hi.z};
  auto p = [&](int i, int j, int k) { return V3{x[i], y[j], z[k]}; };
  AddFace(o, {p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1)}, {-1, 0, 0}, material);
  AddFace(o, {p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1)}, {1, 0, 0}, material);
  AddFace(o, {p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1)}, {0, -1, 0}, material);
  AddFace(o, {p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1)}, {0, 1, 0}, material);
  AddFace(o, {p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0)}, {0, 0, -1}, material);
  AddFace(o, {p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)}, {0, 0, 1}, material);
}

// The side and end walls of a box between two corners, faces outward, without top or bottom: the
// collision body, whose every push on a touching car is then horizontal.
void AddWalls(MqoObject& o, V3 lo, V3 hi, int material) {
  const float x[2] = {lo.x, hi.x}, y[2] = {lo.y, hi.y}, z[2] = {lo.z, hi.z};
  auto p = [&](int i, int j, int k) { return V3{x[i], y[j], z[k]}; };
  AddFace(o, {p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1)}, {-1, 0, 0}, material);
  AddFace(o, {p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1)}, {1, 0, 0}, material);
  AddFace(o, {p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0)}, {0, 0, -1}, material);
  AddFace(o, {p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)}, {0, 0, 1}, material);
}

// Materials of a body: the textured ones first, so that the texture index of the lights is 0, of
// the paint 1 and of the second paint 2.
struct BodyMaterials {
  int light = 0, paint = 1, lowerPaint = 1, glass = 2, trim = 3;
};

// A section of the hull across the car at one z: the lower band sits inside the wheels, the upper
// band reaches over them like a fender.
struct HullSection {
  float z, bottom, mid, top, lowerHalfWidth, upperHalfWidth, topHalfWidth;

  // Corners counter-clockwise seen from the front with +Y up: bottom, lower right, fender, upper
  // right, roof line, and back down the other side.
  std::vector<V3> Ring() const {
    return {{-lowerHalfWidth, bottom, z}, {lowerHalfWidth, bottom, z},   {lowerHalfWidth, mid, z},
            {upperHalfWidth, mid, z},     {topHalfWidth, top, z},        {-topHalfWidth, top, z},
            {-upperHalfWidth, mid, z},    {-lowerHalfWidth, mid, z}};
  }
};

struct LightCap {
  float uBase, halfWidth, bottom, top;
};

void LightUv(const V3& p, const void* context, float* uv) {
  const LightCap& cap = *static_cast<const LightCap*>(context);
  uv[0] = cap.uBase + 0.5f * (p.x + cap.halfWidth) / (2 * cap.halfWidth);
  uv[1] = (cap.top - p.y) / (cap.top - cap.bottom);
}

// The hull from nose to tail through the sections, with the light image on both end caps (its
// left half at the nose, its right half at the tail).
void AddHull(MqoObject& o, const std::vector<HullSection>& sections, const BodyMaterials& m) {
  const int edgeMaterial[8] = {m.trim, m.lowerPaint, m.trim, m.paint, m.paint, m.paint, m.trim, m.lowerPaint};
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    const std::vector<V3> a = sections[s].Ring(), b = sections[s + 1].Ring();
    for (int j = 0; j < 8; ++j) {
      const int k = (j + 1) % 8;
      const V3 out{a[k].y - a[j].y, a[j].x - a[k].x, 0};
      AddFace(o, {a[j], a[k], b[k], b[j]}, out, edgeMaterial[j]);
    }
  }
  for (int end = 0; end < 2; ++end) {
    const HullSection& s = end == 0 ? sections.front() : sections.back();
    const std::vector<V3> r = s.Ring();
    const LightCap cap{end == 0 ? 0.0f : 0.5f, s.upperHalfWidth, s.bottom, s.top};
    const V3 out{0, 0, end == 0 ? -1.0f : 1.0f};
    AddFace(o, {r[0], r[1], r[2], r[7]}, out, m.light, LightUv, &cap);
    AddFace(o, {r[6], r[3], r[4], r[5]}, out, m.light, LightUv, &cap);
  }
}

// The cabin: a trapezoid in side view from the windscreen base to the rear window base, narrower
// at the roof.
void AddCabin(MqoObject& o, float zBase0, float zRoof0, float zRoof1, float zBase1, float base, float roof,
              float baseHalfWidth, float roofHalfWidth, const BodyMaterials& m) {
  const V3 fl{baseHalfWidth, base, zBase0}, fr{-baseHalfWidth, base, zBase0};
  const V3 rfl{roofHalfWidth, roof, zRoof0}, rfr{-roofHalfWidth, roof, zRoof0};
  const V3 rrl{roofHalfWidth, roof, zRoof1}, rrr{-roofHalfWidth, roof, zRoof1};
  const V3 bl{baseHalfWidth, base, zBase1}, br{-baseHalfWidth, base, zBase1};
  AddFace(o, {fl, fr, rfr, rfl}, {0, zRoof0 - zBase0, base - roof}, m.glass);
  AddFace(o, {rfl, rfr, rrr, rrl}, {0, 1, 0}, m.paint);
  AddFace(o, {rrl, rrr, br, bl}, {0, zBase1 - zRoof1, roof - base}, m.glass);
  AddFace(o, {fl, rfl, rrl, bl}, {1, 0, 0}, m.glass);
  AddFace(o, {fr, rfr, rrr, br}, {-1, 0, 0}, m.glass);
}

// A cabin outline in side view: where the windscreen base, the roof's front and back and the rear
// window base stand, as fractions of the wheelbase from the front wheels, and the roof's height.
struct CabinOutline {
  float base0, roof0, roof1, base1, height;
};

CabinOutline OutlineOf(BodyStyle style) {
  switch (style) {
    case BodyStyle::Saloon: return {0.25f, 0.45f, 0.8f, 1.0f, 1.1f};
    case BodyStyle::Hatch: return {0.28f, 0.5f, 1.0f, 1.25f, 1.05f};
    case BodyStyle::Roadster: return {0.35f, 0.55f, 0.75f, 0.95f, 0.7f};
    case BodyStyle::Truck: return {-0.25f, -0.1f, 0.3f, 0.35f, 1.5f};
    case BodyStyle::Coupe: break;
  }
  return {0.3f, 0.55f, 0.8f, 1.1f, 1.0f};
}

// Proportions of one body in file units.
struct BodyShape {
  float frontWheelZ, rearWheelZ, noseZ, tailZ;
  float bottom, mid, belt, roof;
  float lowerHalfWidth, upperHalfWidth;
};

BodyShape ShapeOf(const CarAsset& car) {
  BodyShape s;
  const float wheelRadius = 2 * kTyreRadius * car.tyreScale;
  s.frontWheelZ = -2 * car.frontAxle;
  s.rearWheelZ = -2 * car.rearAxle;
  s.noseZ = std::fmin(-2 * (car.capsuleFront + 0.55f * car.capsuleRadius), s.frontWheelZ - 1.3f * wheelRadius);
  s.tailZ = std::fmax(2 * (-car.capsuleRear + 0.55f * car.capsuleRadius), s.rearWheelZ + 1.3f * wheelRadius);
  s.bottom = -0.5f * wheelRadius;
  s.mid = 0.9f * wheelRadius;
  s.belt = std::fmax(s.mid + 12, s.bottom + 1.3f * car.capsuleRadius);
  s.roof = s.belt + 1.15f * car.capsuleRadius * OutlineOf(car.style).height;
  const float tyreHalfWidth = 2 * 10 * car.tyreScale;
  s.lowerHalfWidth = 2 * car.halfTrack - tyreHalfWidth - 4;
  s.upperHalfWidth = 2 * car.halfTrack + tyreHalfWidth + 4;
  return s;
}

// The hull sections: a lower nose and tail, the hood sloping up to the windscreen. The tuned hull
// sits lower with a front lip reaching further forward.
std::vector<HullSection> HullSections(const BodyShape& s, bool tuned) {
  const float length = s.tailZ - s.noseZ;
  const float drop = tuned ? 6.0f : 0.0f;
  const float lip = tuned ? 0.03f * length : 0.0f;
  const float w = s.upperHalfWidth, lw = s.lowerHalfWidth;
  const float bottom = s.bottom - drop;
  const float noseTop = s.mid + 0.35f * (s.belt - s.mid);
  return {
      {s.noseZ - lip, bottom, s.mid - drop, noseTop, lw * 0.9f, w * 0.9f, w * 0.8f},
      {s.noseZ + 0.12f * length, bottom, s.mid - drop, s.belt - 4, lw, w, w * 0.94f},
      {s.tailZ - 0.1f * length, bottom, s.mid - drop, s.belt, lw, w, w * 0.94f},
      {s.tailZ, bottom, s.mid - drop, s.belt - 3, lw * 0.95f, w * 0.95f, w * 0.88f},
  };
}

// The race's fly-around camera passes 40 world units to the side of the car at 40 above its
// wheel centres: what stands above the hull (cabin, wing) keeps within 36 of the centre line, so
// the camera, its near clip distance of 2 included, never enters the body.
constexpr float kUpperPartsHalfWidth = 2 * 36.0f;

float UpperPartHalfWidth(float wanted) { return std::fmin(wanted, kUpperPartsHalfWidth); }

void AddBodyCabin(MqoObject& o, const BodyShape& s, BodyStyle style, const BodyMaterials& m) {
  const CabinOutline c = OutlineOf(style);
  const float wheelbase = s.rearWheelZ - s.frontWheelZ;
  auto at = [&](float fraction) {
    return std::fmin(s.tailZ - 4, std::fmax(s.noseZ + 4, s.frontWheelZ + fraction * wheelbase));
  };
  AddCabin(o, at(c.base0), at(c.roof0), at(c.roof1), at(c.base1), s.belt, s.roof,
           UpperPartHalfWidth(s.upperHalfWidth * 0.86f), UpperPartHalfWidth(s.upperHalfWidth * 0.7f), m);
}

// The tuned body's rear wing: a plate on two stands over the boot.
void AddWing(MqoObject& o, const BodyShape& s, const BodyMaterials& m) {
  const float length = s.tailZ - s.noseZ;
  const float z0 = s.tailZ - 0.13f * length, z1 = s.tailZ - 0.02f * length;
  const float plate = s.belt + 0.45f * (s.roof - s.belt);
  const float w = UpperPartHalfWidth(s.upperHalfWidth * 0.95f);
  AddBox(o, {-w, plate, z0}, {w, plate + 3, z1}, m.paint);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * w * 0.6f;
    AddBox(o, {x - 2, s.belt - 3, z0 + 6}, {x + 2, plate, z0 + 12}, m.trim);
  }
}

std::string GraphTexture(const std::string& stem) { return "..\\Graph\\" + stem + ".png"; }

MqoModel CarModel(const CarAsset& car) {
  const bool twoTone = car.secondPaints[0] != nullptr;
  BodyMaterials m;
  MqoModel model;
  MqoMaterial light;
  light.name = "light";
  light.emissive = 0.3f;
  light.texture = GraphTexture(std::string(car.light) + "_light");
  model.materials.push_back(light);
  MqoMaterial paint;
  paint.name = "paint";
  paint.specular = 0.6f;
  paint.power = 30;
  paint.texture = GraphTexture(std::string("0") + car.paints[0]);
  model.materials.push_back(paint);
  if (twoTone) {
    MqoMaterial second = paint;
    second.name = "paint2";
    second.texture = GraphTexture(std::string("0") + car.secondPaints[0]);
    model.materials.push_back(second);
    m.lowerPaint = 2;
    m.glass = 3;
    m.trim = 4;
  }
  MqoMaterial glass;
  glass.name = "glass";
  glass.colour[0] = 0.1f;
  glass.colour[1] = 0.12f;
  glass.colour[2] = 0.16f;
  glass.specular = 1.0f;
  glass.power = 50;
  model.materials.push_back(glass);
  MqoMaterial trim;
  trim.name = "trim";
  trim.colour[0] = trim.colour[1] = trim.colour[2] = 0.08f;
  model.materials.push_back(trim);

  const BodyShape s = ShapeOf(car);
  MqoObject body, bodyTuned, cabin, cabinTuned, collision;
  body.name = "body";
  bodyTuned.name = "body_tuned";
  cabin.name = "cabin";
  cabinTuned.name = "cabin_tuned";
  collision.name = "collision";
  bodyTuned.visible = cabinTuned.visible = collision.visible = false;
  AddHull(body, HullSections(s, false), m);
  AddHull(bodyTuned, HullSections(s, true), m);
  AddBodyCabin(cabin, s, car.style, m);
  AddBodyCabin(cabinTuned, s, car.style, m);
  AddWing(cabinTuned, s, m);
  AddWalls(collision, {-s.upperHalfWidth, s.bottom, s.noseZ}, {s.upperHalfWidth, s.roof, s.tailZ}, m.trim);
  model.objects = {body, bodyTuned, cabin, cabinTuned, collision};
  return model;
}

// One wheel centred on the origin with its axle along X; `outside` is +1 when the hub faces +X.
// The second pair is wider with a spoked rim.
MqoModel TyreModel(float outside, bool spoked) {
  MqoModel model;
  MqoMaterial rubber;
  rubber.name = "rubber";
  rubber.colour[0] = rubber.colour[1] = rubber.colour[2] = 0.1f;
  MqoMaterial rim;
  rim.name = "rim";
  rim.specular = 0.8f;
  rim.power = 40;
  if (spoked) {
    rim.colour[0] = 0.85f;
    rim.colour[1] = 0.7f;
    rim.colour[2] = 0.3f;
  } else {
    rim.colour[0] = rim.colour[1] = rim.colour[2] = 0.8f;
  }
  model.materials = {rubber, rim};
  MqoObject wheel;
  wheel.name = "tire";
  constexpr int kSegments = 16;
  const float halfWidth = spoked ? 11.0f : 10.0f;
  const float hubRadius = 0.65f * kTyreRadius;
  auto at = [](float x, float r, int i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    return V3{x, r * std::cos(a), r * std::sin(a)};
  };
  const float outerX = outside * halfWidth, innerX = -outside * halfWidth;
  for (int i = 0; i < kSegments; ++i) {
    const int j = i + 1;
    const V3 radial = at(0, 1, i), radialNext = at(0, 1, j);
    const V3 out{0, radial.y + radialNext.y, radial.z + radialNext.z};
    AddFace(wheel, {at(outerX, kTyreRadius, i), at(outerX, kTyreRadius, j), at(innerX, kTyreRadius, j),
                    at(innerX, kTyreRadius, i)}, out, 0);
    AddFace(wheel, {at(outerX, kTyreRadius, i), at(outerX, kTyreRadius, j), at(outerX, hubRadius, j),
                    at(outerX, hubRadius, i)}, {outside, 0, 0}, 0);
    const int hubMaterial = spoked && i % 3 == 2 ? 0 : 1;
    AddFace(wheel, {V3{outerX, 0, 0}, at(outerX, hubRadius, i), at(outerX, hubRadius, j)}, {outside, 0, 0}, hubMaterial);
    AddFace(wheel, {V3{innerX, 0, 0}, at(innerX, kTyreRadius, i), at(innerX, kTyreRadius, j)}, {-outside, 0, 0}, 0);
  }
  model.objects = {wheel};
  return model;
}

}  // namespace

bool GenerateCars(const std::string& root) {
  bool ok = true;
  for (const CarAsset& car : kCarAssets)
    ok &= WriteFile(root + "/Model/" + car.model + ".mqo", FormatMqo(CarModel(car)));
  ok &= WriteFile(root + "/Model/tire_L.mqo", FormatMqo(TyreModel(1, false)));
  ok &= WriteFile(root + "/Model/tire_R.mqo", FormatMqo(TyreModel(-1, false)));
  ok &= WriteFile(root + "/Model/tire2_L.mqo", FormatMqo(TyreModel(1, true)));
  ok &= WriteFile(root + "/Model/tire2_R.mqo", FormatMqo(TyreModel(-1, true)));
  return ok;
}

}  // namespace assetgen
