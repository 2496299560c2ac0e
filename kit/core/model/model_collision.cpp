/*
 * Builds a bounding-volume hierarchy over one model frame's triangles placed in world space, and
 * answers segment and capsule queries against it. Build transforms the vertices, drops degenerate
 * or non-finite triangles and pads each remaining triangle's box. BuildNode then splits the boxes
 * at the median into a flat node array: a node's left child follows it, and its right child's
 * index is stored in the node. Walk traverses that array with a fixed stack, pruning by a box test
 * the caller supplies. Line and Capsule run the exact double-precision triangle tests at the
 * leaves and pack hits with MakeResult.
 */
#include "kit/core/model/model_collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {
namespace {

// Tests run in double so that corners and probes far from the origin (courses reach tens of
// thousands of units) keep their precision.
struct D3 {
  double x, y, z;
};

D3 ToD3(VECTOR v) { return D3{v.x, v.y, v.z}; }
VECTOR ToVector(D3 v) { return VECTOR{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
D3 operator+(D3 a, D3 b) { return D3{a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return D3{a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(D3 a, double s) { return D3{a.x * s, a.y * s, a.z * s}; }
double Dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 Cross(D3 a, D3 b) { return D3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// How far outside a triangle, in barycentric terms, a crossing still counts: enough for a probe on
// a shared edge to hit, far too little to be seen on the road.
constexpr double kEdgeSlack = 1e-6;
// At most this many triangles per leaf; larger ranges are split further.
constexpr int kLeafSize = 4;
// Capacity of Walk's fixed stack, which holds about one pending right child per level of the tree.
constexpr int kMaxDepth = 64;

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// The point of triangle abc nearest to p (regions of the triangle's Voronoi diagram).
D3 NearestOnTriangle(D3 p, D3 a, D3 b, D3 c) {
  // Vertex regions are tested first, then edge regions, then the interior. Example: a=(0,0,0),
  // b=(1,0,0), c=(0,1,0), p=(-1,-1,5) give d1=-1 and d2=-1, so a is returned.
  const D3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const D3 bp = p - b;
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const D3 cp = p - c;
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Inside the face: vb and vc, divided by va+vb+vc, are the weights of b and c.
  const double denom = 1.0 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Nearest points c1 on p1..q1 and c2 on p2..q2; returns their squared distance.
double NearestBetweenSegments(D3 p1, D3 q1, D3 p2, D3 q2, D3& c1, D3& c2) {
  // s runs along the first segment and t along the second, both clamped to [0,1]; a segment of
  // zero length (a or e at most 0) is treated as a point.
  const D3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  double s = 0, t = 0;
  if (a <= 0 && e <= 0) {
    s = t = 0;
  } else if (a <= 0) {
    t = Clamp01(f / e);
  } else {
    const double c = Dot(d1, r);
    if (e <= 0) {
      s = Clamp01(-c / a);
    } else {
      const double b = Dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have denom 0 and take s = 0, and t follows. Example: (0,0,0)..(1,0,0)
      // against (0,1,0)..(1,1,0) gives s = 0, t = 0, squared distance 1.
      s = denom > 0 ? Clamp01((b * f - c * e) / denom) : 0.0;
      // Clamping t can move the nearest point on the first segment, so s is worked out again for
      // the clamped t.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  const D3 d = c1 - c2;
  return Dot(d, d);
}

}  // namespace

// Möller–Trumbore test. u and v are the crossing's barycentric coordinates, allowed kEdgeSlack
// beyond the edges, and t is its fraction along start..end.
bool SegmentCrossesTriangle(const CollisionTriangle& tri, VECTOR start, VECTOR end, double& t) {
  const D3 p0 = ToD3(tri.p[0]);
  const D3 e1 = ToD3(tri.p[1]) - p0, e2 = ToD3(tri.p[2]) - p0;
  const D3 s = ToD3(start), d = ToD3(end) - s;
  const D3 pv = Cross(d, e2);
  const double det = Dot(e1, pv);
  // Rejects a segment parallel to the plane, a zero-length input or NaN. The bound scales with the
  // three lengths, so it does not depend on the units.
  if (!(std::fabs(det) > 1e-12 * std::sqrt(Dot(d, d) * Dot(e1, e1) * Dot(e2, e2)))) return false;
  const double inv = 1.0 / det;
  const D3 tv = s - p0;
  const double u = Dot(tv, pv) * inv;
  if (u < -kEdgeSlack || u > 1.0 + kEdgeSlack) return false;
  const D3 qv = Cross(tv, e1);
  const double v = Dot(d, qv) * inv;
  if (v < -kEdgeSlack || u + v > 1.0 + kEdgeSlack) return false;
  t = Dot(e2, qv) * inv;
  // A small tolerance admits end points lying on the plane, and t is then clamped back into [0,1].
  if (t < -1e-9 || t > 1.0 + 1e-9) return false;
  t = Clamp01(t);
  return true;
}

// Gives 0 and the crossing point when the segment pierces the triangle. Otherwise it takes the
// minimum over both end points against the face and the segment against each of the three edges,
// with nearest set on the triangle.
double SegmentTriangleDistance(const CollisionTriangle& tri, VECTOR a, VECTOR b, VECTOR& nearest) {
  double t = 0;
  const D3 da = ToD3(a), db = ToD3(b);
  if (SegmentCrossesTriangle(tri, a, b, t)) {
    nearest = ToVector(da + (db - da) * t);
    return 0.0;
  }
  const D3 p[3] = {ToD3(tri.p[0]), ToD3(tri.p[1]), ToD3(tri.p[2])};
  double best = std::numeric_limits<double>::infinity();
  D3 bestPoint = p[0];
  auto consider = [&](D3 onSegment, D3 onTriangle) {
    const D3 d = onSegment - onTriangle;
    const double d2 = Dot(d, d);
    if (d2 < best) {
      best = d2;
      bestPoint = onTriangle;
    }
  };
  consider(da, NearestOnTriangle(da, p[0], p[1], p[2]));
  consider(db, NearestOnTriangle(db, p[0], p[1], p[2]));
  for (int k = 0; k < 3; ++k) {
    D3 c1, c2;
    NearestBetweenSegments(da, db, p[k], p[(k + 1) % 3], c1, c2);
    consider(c1, c2);
  }
  nearest = ToVector(bestPoint);
  return std::sqrt(best);
}

// Sets HitFlag to 1; Line and Capsule call it only for an actual hit.
MV1_COLL_RESULT_POLY MakeResult(const CollisionTriangle& tri, VECTOR position, int frameIndex) {
  MV1_COLL_RESULT_POLY r{};
  r.HitFlag = 1;
  r.HitPosition = position;
  r.FrameIndex = frameIndex;
  r.PolygonIndex = tri.index;
  r.MaterialIndex = tri.material;
  for (int k = 0; k < 3; ++k) r.Position[k] = tri.p[k];
  r.Normal = tri.normal;
  return r;
}

// A triangle's padded box while the hierarchy is built; the triangle itself is placed once the
// order is known, which keeps the items small to move.
struct CollisionMesh::Item {
  float lo[3], hi[3];
  int triangle;
  // Halving each bound before adding keeps the sum from overflowing for boxes near the float
  // limit.
  float Centre(int axis) const { return 0.5f * lo[axis] + 0.5f * hi[axis]; }
};

namespace {

// The triangle of the frame placed in the world; false for one with no area or not finite.
bool PlaceTriangle(const std::vector<VECTOR>& placed, const mqo::Triangle& source, int index, CollisionTriangle& tri) {
  for (int k = 0; k < 3; ++k) tri.p[k] = placed[static_cast<size_t>(source.v[k])];
  const D3 p0 = ToD3(tri.p[0]), e1 = ToD3(tri.p[1]) - p0, e2 = ToD3(tri.p[2]) - p0;
  const D3 n = Cross(e1, e2);
  const double area2 = Dot(n, n);
  // Compares the squared cross product with the squared edge lengths, so the cutoff does not
  // depend on scale. Edges (1,0,0) and (2,0,0) give area2 = 0 and are dropped.
  if (!std::isfinite(area2) || !(area2 > 1e-24 * Dot(e1, e1) * Dot(e2, e2))) return false;
  // The normal comes from the cross product, so the vertex winding decides which side it faces.
  tri.normal = ToVector(n * (1.0 / std::sqrt(area2)));
  tri.index = index;
  tri.material = source.material;
  return true;
}

}  // namespace

void CollisionMesh::Build(const std::vector<VECTOR>& vertices, const std::vector<mqo::Triangle>& triangles,
                          const MATRIX& world, int frameIndex) {
  frameIndex_ = frameIndex;
  triangles_.clear();
  nodes_.clear();
  // Each vertex is moved into world space once and shared by every triangle that uses it.
  std::vector<VECTOR> placed(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) placed[i] = VTransform(vertices[i], world);

  std::vector<Item> items;
  items.reserve(triangles.size());
  for (size_t i = 0; i < triangles.size(); ++i) {
    CollisionTriangle tri;
    // Skipped triangles leave gaps, and index still counts in the frame's original list.
    if (!PlaceTriangle(placed, triangles[i], static_cast<int>(i), tri)) continue;
    // Padded so that a crossing within the edge slack is never culled by its box.
    double extent = 0, far = 0;
    for (int k = 0; k < 3; ++k) {
      const D3 e = ToD3(tri.p[(k + 1) % 3]) - ToD3(tri.p[k]);
      extent = std::max(extent, std::sqrt(Dot(e, e)));
      far = std::max({far, std::fabs(double(tri.p[k].x)), std::fabs(double(tri.p[k].y)), std::fabs(double(tri.p[k].z))});
    }
    // The pad grows with the longest edge, for the barycentric slack, and with the largest
    // coordinate, for float rounding far from the origin. A 10-unit triangle at 20000 units gets
    // 4e-5 + 0.02 + 1e-6 ≈ 0.020.
    const float pad = static_cast<float>(4 * kEdgeSlack * extent + 1e-6 * far + 1e-6);
    Item item;
    item.triangle = static_cast<int>(i);
    for (int a = 0; a < 3; ++a) {
      const float c0 = (&tri.p[0].x)[a], c1 = (&tri.p[1].x)[a], c2 = (&tri.p[2].x)[a];
      item.lo[a] = std::min({c0, c1, c2}) - pad;
      item.hi[a] = std::max({c0, c1, c2}) + pad;
    }
    // Boxes that became infinite or NaN are left out of the tree.
    if (!std::isfinite(item.lo[0] + item.lo[1] + item.lo[2] + item.hi[0] + item.hi[1] + item.hi[2])) continue;
    items.push_back(item);
  }
  // With no usable triangle, the mesh stays empty and every query misses.
  if (items.empty()) return;
  // Each leaf holds up to kLeafSize, and there are about twice as many nodes as leaves.
  nodes_.reserve(2 * items.size() / kLeafSize + 1);
  BuildNode(items, 0, static_cast<int>(items.size()));
  // items now has the tree's order, and triangles_ is filled in that order, so each leaf's range
  // indexes it directly. Placing a triangle again repeats checks it has already passed.
  triangles_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    PlaceTriangle(placed, triangles[static_cast<size_t>(items[i].triangle)], items[i].triangle, triangles_[i]);
}

// Splits at the median along the longest side of the centres' box, which keeps the tree balanced
// (depth about log2 of the count) whatever the shape of the course.
int CollisionMesh::BuildNode(std::vector<Item>& items, int begin, int end) {
  // The slot is reserved before recursing, so the left child lands at index + 1, which Walk relies
  // on.
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{});
  // node.lo/hi bound the padded boxes for pruning, while clo/chi bound only the centres and pick
  // the split axis.
  Node node{};
  float clo[3], chi[3];
  for (int a = 0; a < 3; ++a) {
    node.lo[a] = clo[a] = std::numeric_limits<float>::max();
    node.hi[a] = chi[a] = std::numeric_limits<float>::lowest();
  }
  for (int i = begin; i < end; ++i) {
    for (int a = 0; a < 3; ++a) {
      node.lo[a] = std::min(node.lo[a], items[i].lo[a]);
      node.hi[a] = std::max(node.hi[a], items[i].hi[a]);
      clo[a] = std::min(clo[a], items[i].Centre(a));
      chi[a] = std::max(chi[a], items[i].Centre(a));
    }
  }
  // A leaf has firstOrRight as its first item and a nonzero count; an internal node has count 0
  // and firstOrRight as its right child.
  if (end - begin <= kLeafSize) {
    node.firstOrRight = begin;
    node.count = end - begin;
    nodes_[index] = node;
    return index;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (chi[a] - clo[a] > chi[axis] - clo[axis]) axis = a;
  // Example: items 10..19 split at mid 15. nth_element puts the five smallest centres on the axis
  // first, without a full sort.
  const int mid = begin + (end - begin) / 2;
  std::nth_element(items.begin() + begin, items.begin() + mid, items.begin() + end,
                   [axis](const Item& x, const Item& y) { return x.Centre(axis) < y.Centre(axis); });
  BuildNode(items, begin, mid);
  node.firstOrRight = BuildNode(items, mid, end);
  node.count = 0;
  nodes_[index] = node;
  return index;
}

template <typename Overlaps, typename Visit>
void CollisionMesh::Walk(Overlaps overlaps, Visit visit) const {
  if (nodes_.empty()) return;
  int stack[kMaxDepth];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const int index = stack[--top];
    const Node& node = nodes_[static_cast<size_t>(index)];
    if (!overlaps(node)) continue;
    if (node.count == 0) {
      // The right child is pushed first, so the left child at index + 1 is popped first.
      stack[top++] = node.firstOrRight;
      stack[top++] = index + 1;
      continue;
    }
    for (int i = node.firstOrRight; i < node.firstOrRight + node.count; ++i) visit(triangles_[static_cast<size_t>(i)]);
  }
}

MV1_COLL_RESULT_POLY CollisionMesh::Line(VECTOR start, VECTOR end) const {
  const float s[3] = {start.x, start.y, start.z};
  const float d[3] = {end.x - start.x, end.y - start.y, end.z - start.z};
  // 2.0 lies beyond any valid t and means no hit yet.
  double bestT = 2.0;
  const CollisionTriangle* best = nullptr;
  // Slab test of the segment, cut short at the best crossing so far.
  auto overlaps = [&](const Node& node) {
    // tMax shrinks to the best crossing so far, so boxes wholly beyond it are skipped; the margin
    // keeps a box that touches exactly at that t.
    float tMin = 0.0f, tMax = static_cast<float>(std::min(bestT, 1.0)) + 1e-6f;
    for (int a = 0; a < 3; ++a) {
      // On an axis with no motion the segment stays at s[a], so it overlaps only when that
      // coordinate lies inside the slab.
      if (d[a] == 0.0f) {
        if (!(s[a] >= node.lo[a] && s[a] <= node.hi[a])) return false;
        continue;
      }
      const float inv = 1.0f / d[a];
      float t0 = (node.lo[a] - s[a]) * inv, t1 = (node.hi[a] - s[a]) * inv;
      if (t0 > t1) std::swap(t0, t1);
      tMin = std::max(tMin, t0);
      tMax = std::min(tMax, t1);
      if (!(tMin <= tMax)) return false;
    }
    return true;
  };
  Walk(overlaps, [&](const CollisionTriangle& tri) {
    double t = 0;
    if (!SegmentCrossesTriangle(tri, start, end, t)) return;
    // Ties at equal t go to the lower source index, so traversal order cannot change the answer.
    // best is non-null on a tie, because t is at most 1 and bestT starts at 2.
    if (t < bestT || (t == bestT && tri.index < best->index)) {
      bestT = t;
      best = &tri;
    }
  });
  if (!best) return MV1_COLL_RESULT_POLY{};
  // The hit point is worked out in double from the winning t.
  const D3 hit = ToD3(start) + (ToD3(end) - ToD3(start)) * bestT;
  return MakeResult(*best, ToVector(hit), frameIndex_);
}

void CollisionMesh::Capsule(VECTOR a, VECTOR b, float r, std::vector<MV1_COLL_RESULT_POLY>& out) const {
  // A negative or NaN radius, or any non-finite input, leaves out untouched.
  if (!(r >= 0.0f) || !std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z + r)) return;
  // Results are appended, and only the part from first on is sorted, so earlier entries keep their
  // order.
  const size_t first = out.size();
  // reach is at least limit, so the box test does not cut a triangle that the exact test below
  // would accept.
  const float reach = r * (1.0f + 1e-6f) + 1e-6f;
  const float lo[3] = {std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::min(a.z, b.z) - reach};
  const float hi[3] = {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach, std::max(a.z, b.z) + reach};
  const double limit = static_cast<double>(r) * (1.0 + 1e-6);
  auto overlaps = [&](const Node& node) {
    for (int k = 0; k < 3; ++k)
      if (node.lo[k] > hi[k] || node.hi[k] < lo[k]) return false;
    return true;
  };
  Walk(overlaps, [&](const CollisionTriangle& tri) {
    VECTOR nearest;
    // Each triangle within the radius adds one result, whose HitPosition is the nearest point on
    // the triangle.
    if (SegmentTriangleDistance(tri, a, b, nearest) <= limit) out.push_back(MakeResult(tri, nearest, frameIndex_));
  });
  // Sorting by source polygon index makes the order independent of the tree's layout.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const MV1_COLL_RESULT_POLY& x, const MV1_COLL_RESULT_POLY& y) { return x.PolygonIndex < y.PolygonIndex; });
}

}  // namespace kit
