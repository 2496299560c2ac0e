// A frame's triangles in world space, taken at one moment, with a bounding volume hierarchy over
// them so that a query looks at a few dozen triangles of a long course instead of all of them.
#pragma once

#include <vector>

#include "kit/core/model/mqo_loader.h"
#include "kit/kit_collision.h"
#include "kit/kit_math.h"

namespace kit {

struct CollisionTriangle {
  VECTOR p[3];    // corners in world space
  VECTOR normal;  // normalise((p1 - p0) x (p2 - p0))
  int index;      // triangle index within the frame
  int material;
};

// Whether the segment start..end crosses the triangle (either side), with the crossing at
// start + t (end - start). A point on an edge counts for both triangles that share it.
bool SegmentCrossesTriangle(const CollisionTriangle& tri, VECTOR start, VECTOR end, double& t);
// Distance between the segment a..b and the triangle; nearest is the triangle's point closest to it.
double SegmentTriangleDistance(const CollisionTriangle& tri, VECTOR a, VECTOR b, VECTOR& nearest);
// The record of a query touching tri at position.
MV1_COLL_RESULT_POLY MakeResult(const CollisionTriangle& tri, VECTOR position, int frameIndex);

class CollisionMesh {
 public:
  // Places the frame's triangles with world; zero-area and non-finite triangles are left out.
  void Build(const std::vector<VECTOR>& vertices, const std::vector<mqo::Triangle>& triangles, const MATRIX& world,
             int frameIndex);
  // The triangles kept, in the hierarchy's order: for tests and benches.
  const std::vector<CollisionTriangle>& Triangles() const { return triangles_; }
  int FrameIndex() const { return frameIndex_; }

  // The crossed triangle nearest to start (the lower index on a tie); all zeros on a miss.
  MV1_COLL_RESULT_POLY Line(VECTOR start, VECTOR end) const;
  // Appends every triangle within r of the segment a..b, by ascending triangle index.
  void Capsule(VECTOR a, VECTOR b, float r, std::vector<MV1_COLL_RESULT_POLY>& out) const;

 private:
  struct Node {
    float lo[3];
    int firstOrRight;  // leaf: first triangle; inner: right child (the left child follows the node)
    float hi[3];
    int count;         // triangles of a leaf, 0 for an inner node
  };
  struct Item;

  int BuildNode(std::vector<Item>& items, int begin, int end);
  // Visits the triangles of every leaf whose box overlaps says yes to, its ancestors included.
  template <typename Overlaps, typename Visit>
  void Walk(Overlaps overlaps, Visit visit) const;

  std::vector<CollisionTriangle> triangles_;
  std::vector<Node> nodes_;
  int frameIndex_ = 0;
};

}  // namespace kit
