#include "kit/core/model/model_normals.h"

#include <cmath>
#include <cstdint>

namespace kit {
namespace {

// A vertex shared by more faces than this (no modelled surface has it) shades them flat, which
// keeps a hostile file's load time linear.
constexpr size_t kMaxSmoothedFaces = 64;

}  // namespace

std::vector<VECTOR> CornerNormals(const std::vector<VECTOR>& vertices, const std::vector<mqo::Triangle>& tris,
                                  bool smooth, float facetDegrees) {
  std::vector<VECTOR> face(tris.size());
  for (size_t i = 0; i < tris.size(); ++i) {
    const VECTOR p0 = vertices[tris[i].v[0]];
    face[i] = VNorm(VCross(VSub(vertices[tris[i].v[1]], p0), VSub(vertices[tris[i].v[2]], p0)));
  }
  std::vector<VECTOR> corner(tris.size() * 3);
  for (size_t i = 0; i < corner.size(); ++i) corner[i] = face[i / 3];
  if (!smooth) return corner;

  // The corners at each vertex (corner i * 3 + k is corner k of triangle i), as ranges of one list.
  std::vector<uint32_t> first(vertices.size() + 1, 0);
  for (const mqo::Triangle& t : tris)
    for (int v : t.v) ++first[static_cast<size_t>(v) + 1];
  for (size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
  std::vector<uint32_t> around(tris.size() * 3);
  std::vector<uint32_t> fill(first.begin(), first.end() - 1);
  for (size_t c = 0; c < around.size(); ++c)
    around[fill[static_cast<size_t>(tris[c / 3].v[c % 3])]++] = static_cast<uint32_t>(c);

  // Vertex by vertex, so that the normals of the faces around it are gathered once for all of
  // its corners.
  const float limit = std::cos(facetDegrees * 3.14159265f / 180.0f);
  VECTOR near[kMaxSmoothedFaces];
  for (size_t v = 0; v + 1 < first.size(); ++v) {
    const size_t count = first[v + 1] - first[v];
    if (count > kMaxSmoothedFaces) continue;
    for (size_t j = 0; j < count; ++j) near[j] = face[around[first[v] + j] / 3];
    for (size_t j = 0; j < count; ++j) {
      const VECTOR f = near[j];
      float x = 0, y = 0, z = 0;
      for (size_t m = 0; m < count; ++m) {
        const bool within = near[m].x * f.x + near[m].y * f.y + near[m].z * f.z >= limit;
        x += within ? near[m].x : 0.0f;
        y += within ? near[m].y : 0.0f;
        z += within ? near[m].z : 0.0f;
      }
      const VECTOR n = VNorm(VECTOR{x, y, z});
      if (VDot(n, n) > 0) corner[around[first[v] + j]] = n;
    }
  }
  return corner;
}

}  // namespace kit
