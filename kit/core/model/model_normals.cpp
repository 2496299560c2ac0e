#include "kit/core/model/model_normals.h"

#include <cmath>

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

  // The faces around each vertex, as ranges of one list.
  std::vector<size_t> first(vertices.size() + 1, 0);
  for (const mqo::Triangle& t : tris)
    for (int v : t.v) ++first[static_cast<size_t>(v) + 1];
  for (size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
  std::vector<size_t> around(tris.size() * 3);
  std::vector<size_t> fill(first.begin(), first.end() - 1);
  for (size_t i = 0; i < tris.size(); ++i)
    for (int v : tris[i].v) around[fill[static_cast<size_t>(v)]++] = i;

  const float limit = std::cos(facetDegrees * 3.14159265f / 180.0f);
  for (size_t i = 0; i < tris.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const size_t v = static_cast<size_t>(tris[i].v[k]);
      if (first[v + 1] - first[v] > kMaxSmoothedFaces) continue;
      VECTOR sum{0, 0, 0};
      for (size_t j = first[v]; j < first[v + 1]; ++j)
        if (VDot(face[around[j]], face[i]) >= limit) sum = VAdd(sum, face[around[j]]);
      const VECTOR n = VNorm(sum);
      if (VDot(n, n) > 0) corner[i * 3 + static_cast<size_t>(k)] = n;
    }
  }
  return corner;
}

}  // namespace kit
