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

// A section of the hull across the car at one z: a tub between the wheels, its sides rising to a
// shoulder and narrowing to the deck.
struct HullSection {
  float z, bottom, shoulder, deck, halfWidth, deckHalfWidth;

  // Corners counter-clockwise seen from the front with +Y up: bottom, right side up to the
  // shoulder, the deck, and back down the left side.
  std::vector<V3> Ring() const {
    return {{-halfWidth, bottom, z},         {halfWidth, bottom, z}, {halfWidth, shoulder, z},
            {deckHalfWidth, deck, z},        {-deckHalfWidth, deck, z}, {-halfWidth, shoulder, z}};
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
  const int edgeMaterial[6] = {m.trim, m.lowerPaint, m.paint, m.paint, m.paint, m.lowerPaint};
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    const std::vector<V3> a = sections[s].Ring(), b = sections[s + 1].Ring();
    for (int j = 0; j < 6; ++j) {
      const int k = (j + 1) % 6;
      const V3 out{a[k].y - a[j].y, a[j].x - a[k].x, 0};
      AddFace(o, {a[j], a[k], b[k], b[j]}, out, edgeMaterial[j]);
    }
  }
  for (int end = 0; end < 2; ++end) {
    const HullSection& s = end == 0 ? sections.front() : sections.back();
    const std::vector<V3> r = s.Ring();
    const LightCap cap{end == 0 ? 0.0f : 0.5f, s.halfWidth, s.bottom, s.deck};
    const V3 out{0, 0, end == 0 ? -1.0f : 1.0f};
    AddFace(o, {r[0], r[1], r[2], r[5]}, out, m.light, LightUv, &cap);
    AddFace(o, {r[5], r[2], r[3], r[4]}, out, m.light, LightUv, &cap);
  }
}

// The cockpit: a trapezoid in side view from the windscreen base to the rear window base, narrower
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

// A cockpit outline in side view: where the windscreen base, the roof's front and back and the rear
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

// Proportions of one body in file units. The race's fly-around camera passes 40 and 80 world units
// beside the car, 40 above its wheel centres, looking across it at that height: the body keeps low
// (its deck about level with the wheel tops) and between the wheels, so that from there the car
// fills well under a third of the picture.
struct BodyShape {
  float frontWheelZ, rearWheelZ, noseZ, tailZ;
  float wheelRadius;
  float bottom, top;     // the floor, and the engine cover just above the wheel tops
  float tubHalfWidth;    // inside the wheels
  float sillHalfWidth;   // the side sills between the wheels reach past the wheel centres
  float outerHalfWidth;  // past the wheels' outer faces
};

BodyShape ShapeOf(const CarAsset& car) {
  BodyShape s;
  s.wheelRadius = 2 * kTyreRadius * car.tyreScale;
  const float r = s.wheelRadius;
  s.frontWheelZ = -2 * car.frontAxle;
  s.rearWheelZ = -2 * car.rearAxle;
  s.noseZ = std::fmin(-2 * (car.capsuleFront + 0.55f * car.capsuleRadius), s.frontWheelZ - 1.3f * r);
  s.tailZ = std::fmax(2 * (-car.capsuleRear + 0.55f * car.capsuleRadius), s.rearWheelZ + 1.3f * r);
  s.bottom = -0.5f * r;
  s.top = r + 2;
  const float tyreHalfWidth = 2 * 10 * car.tyreScale;
  s.tubHalfWidth = 2 * car.halfTrack - tyreHalfWidth - 4;
  s.sillHalfWidth = 2 * car.halfTrack + 6;
  s.outerHalfWidth = 2 * car.halfTrack + tyreHalfWidth + 4;
  return s;
}

// The hull sections: a low nose, the deck rising past the cockpit to the engine cover and falling
// to the tail. The tuned hull sits lower with a front lip reaching further forward.
std::vector<HullSection> HullSections(const BodyShape& s, bool tuned) {
  const float length = s.tailZ - s.noseZ, wheelbase = s.rearWheelZ - s.frontWheelZ;
  const float drop = tuned ? 4.0f : 0.0f;
  const float lip = tuned ? 0.03f * length : 0.0f;
  const float w = s.tubHalfWidth, r = s.wheelRadius, b = s.bottom - drop;
  // Heights as fractions of the wheel radius, widths of the tub's.
  auto section = [&](float z, float width, float shoulder, float deck, float deckWidth) {
    return HullSection{z, b, shoulder * r - drop, deck * r - drop, width * w, deckWidth * w};
  };
  return {
      section(s.noseZ - lip, 0.55f, 0.2f, 0.35f, 0.3f),
      section(s.frontWheelZ, 0.8f, 0.4f, 0.55f, 0.45f),
      section(s.frontWheelZ + 0.5f * wheelbase, 1.0f, 0.45f, 0.65f, 0.55f),
      section(s.frontWheelZ + 0.8f * wheelbase, 1.0f, 0.45f, s.top / r, 0.2f),
      section(s.rearWheelZ, 1.0f, 0.45f, 0.7f, 0.45f),
      section(s.tailZ, 0.9f, 0.4f, 0.6f, 0.55f),
  };
}

// The side sills between the front and rear wheels.
void AddSills(MqoObject& o, const BodyShape& s, const BodyMaterials& m) {
  const float z0 = s.frontWheelZ + s.wheelRadius + 4, z1 = s.rearWheelZ - s.wheelRadius - 4;
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * (s.tubHalfWidth - 2), outer = side * s.sillHalfWidth;
    AddBox(o, {std::fmin(inner, outer), s.bottom, z0}, {std::fmax(inner, outer), 0.3f * s.wheelRadius, z1},
           m.lowerPaint);
  }
}

void AddBodyCabin(MqoObject& o, const BodyShape& s, BodyStyle style, const BodyMaterials& m) {
  const CabinOutline c = OutlineOf(style);
  const float wheelbase = s.rearWheelZ - s.frontWheelZ, r = s.wheelRadius;
  auto at = [&](float fraction) {
    return std::fmin(s.tailZ - 4, std::fmax(s.noseZ + 4, s.frontWheelZ + fraction * wheelbase));
  };
  AddCabin(o, at(c.base0), at(c.roof0), at(c.roof1), at(c.base1), 0.6f * r, (0.75f + 0.25f * c.height) * r,
           0.5f * s.tubHalfWidth, 0.3f * s.tubHalfWidth, m);
}

// The tuned body's rear wing: a plate on two stands over the tail, between the wheels.
void AddWing(MqoObject& o, const BodyShape& s, const BodyMaterials& m) {
  const float length = s.tailZ - s.noseZ;
  const float z0 = s.tailZ - 0.13f * length, z1 = s.tailZ - 0.02f * length;
  const float plate = 0.9f * s.wheelRadius;
  const float w = 0.8f * s.tubHalfWidth;
  AddBox(o, {-w, plate, z0}, {w, plate + 3, z1}, m.paint);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * w * 0.6f;
    AddBox(o, {x - 2, 0.6f * s.wheelRadius, z0 + 6}, {x + 2, plate, z0 + 12}, m.trim);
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
  AddSills(body, s, m);
  AddHull(bodyTuned, HullSections(s, true), m);
  AddSills(bodyTuned, s, m);
  AddBodyCabin(cabin, s, car.style, m);
  AddBodyCabin(cabinTuned, s, car.style, m);
  AddWing(cabinTuned, s, m);
  AddWalls(collision, {-s.outerHalfWidth, s.bottom, s.noseZ}, {s.outerHalfWidth, s.top, s.tailZ}, m.trim);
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
