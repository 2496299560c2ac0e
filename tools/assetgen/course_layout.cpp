/*
 * Turns a corner polygon into a closed centre line for a course: each corner is rounded into an
 * arc of its own radius, the arcs are joined by straights, and the loop begins on the edge from
 * the last corner back to the first. BuildTrack fills a Track with points, a curved flag per
 * point, cumulative arc lengths, the start-line distance and checkpoint distances. When a layout
 * cannot be built, it prints a message on stderr and returns false. TrackPoint and OffsetVertex
 * answer queries on a built track, by arc length and by sideways offset.
 */
#include "tools/assetgen/course_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// Arcs are cut into steps of at most this angle, so the guide walls turn gently at every joint.
constexpr double kMaxArcStep = 6.0 * M_PI / 180.0;
// Straights are cut into pieces no longer than this.
constexpr double kMaxStraight = 2500.0;

Point2 Sub(Point2 a, Point2 b) { return {a.x - b.x, a.z - b.z}; }
Point2 Add(Point2 a, Point2 b) { return {a.x + b.x, a.z + b.z}; }
Point2 Scale(Point2 a, double s) { return {a.x * s, a.z * s}; }
double Dot(Point2 a, Point2 b) { return a.x * b.x + a.z * b.z; }
double Length(Point2 a) { return std::sqrt(Dot(a, a)); }
Point2 Unit(Point2 a) { return Scale(a, 1.0 / Length(a)); }

// Points from a to b (b excluded), in pieces of at most kMaxStraight.
void AppendStraight(Point2 a, Point2 b, std::vector<Point2>* out) {
  // A 6000-long straight gives ceil(2.4) = 3 pieces, with points at a and at one third and two
  // thirds of the way. A zero-length straight appends nothing.
  const int pieces = static_cast<int>(std::ceil(Length(Sub(b, a)) / kMaxStraight));
  for (int i = 0; i < pieces; ++i) out->push_back(Add(a, Scale(Sub(b, a), static_cast<double>(i) / pieces)));
}

struct Arc {
  Point2 enter;  // tangent point on the incoming edge
  Point2 leave;  // tangent point on the outgoing edge
  std::vector<Point2> points;  // enter, the inner points, leave
};

// The arc touches both edges at the tangent length radius·tan(|turn|/2) from the corner and is
// centred one radius from its entry point, toward the inside of the turn. For example, a 90°
// corner of radius 3500 enters and leaves 3500 from the corner in ceil(90/6) = 15 steps.
void RoundCorner(const CourseLayout& layout, size_t i, Arc* arc) {
  const size_t n = layout.corners.size();
  const LayoutCorner& c = layout.corners[i];
  const LayoutCorner& prev = layout.corners[(i + n - 1) % n];
  const LayoutCorner& next = layout.corners[(i + 1) % n];
  const Point2 v{c.x, c.z};
  const Point2 in = Unit(Sub(v, {prev.x, prev.z}));
  const Point2 out = Unit(Sub({next.x, next.z}, v));
  // Positive for a right turn.
  const double turn = std::atan2(-(in.x * out.z - in.z * out.x), Dot(in, out));
  const double tangent = c.radius * std::tan(std::fabs(turn) / 2);
  arc->enter = Sub(v, Scale(in, tangent));
  arc->leave = Add(v, Scale(out, tangent));
  const Point2 toCentre = turn > 0 ? RightOf(in) : Scale(RightOf(in), -1);
  const Point2 centre = Add(arc->enter, Scale(toCentre, c.radius));
  const Point2 from = Sub(arc->enter, centre);
  const int steps = static_cast<int>(std::ceil(std::fabs(turn) / kMaxArcStep));
  arc->points.clear();
  for (int s = 0; s <= steps; ++s) {
    // Turning right is clockwise seen from above, a negative rotation of (x, z).
    const double a = -turn * s / steps;
    arc->points.push_back(Add(centre, {from.x * std::cos(a) - from.z * std::sin(a),
                                       from.x * std::sin(a) + from.z * std::cos(a)}));
  }
  // Replaces the last rotated point with the exact tangent point, so rounding in cos and sin
  // leaves no gap where the next straight starts.
  arc->points.back() = arc->leave;
}

// distance[i] is the arc length from point 0 to point i. The total includes the closing segment
// from the last point back to point 0.
void Measure(Track* track) {
  const size_t n = track->points.size();
  track->distance.assign(n, 0.0);
  double s = 0;
  for (size_t i = 0; i < n; ++i) {
    track->distance[i] = s;
    s += Length(Sub(track->points[(i + 1) % n], track->points[i]));
  }
  track->length = s;
}

// The segment under an arc length, which is brought into the lap.
size_t SegmentAt(const Track& track, double* distance) {
  *distance = std::fmod(*distance, track.length);
  // fmod keeps the sign, so a negative length is folded forward: with a lap of 10000, -500 becomes
  // 9500.
  if (*distance < 0) *distance += track.length;
  size_t i = 0;
  while (i + 1 < track.points.size() && track.distance[i + 1] <= *distance) ++i;
  return i;
}

// Splits the segment under an arc length with a new point there.
void InsertPoint(Track* track, double distance) {
  // The new point inherits the curved flag of the segment it splits. Measure runs again because
  // every later index has moved.
  Point2 direction;
  const Point2 p = TrackPoint(*track, distance, &direction);
  const size_t i = SegmentAt(*track, &distance);
  track->points.insert(track->points.begin() + static_cast<long>(i) + 1, p);
  track->curved.insert(track->curved.begin() + static_cast<long>(i) + 1, track->curved[i]);
  Measure(track);
}

// Middle of the straight part of polygon edge i, as an arc length.
double EdgeMiddle(const Track& track, const std::vector<Arc>& arcs, size_t edge) {
  // Projects the straight's midpoint onto every segment and returns the arc length at the nearest
  // foot, with the foot clamped to the segment's ends.
  const Point2 mid = Scale(Add(arcs[edge].leave, arcs[(edge + 1) % arcs.size()].enter), 0.5);
  double best = 1e30, at = 0;
  for (size_t i = 0; i < track.points.size(); ++i) {
    const Point2 a = track.points[i];
    const Point2 b = track.points[(i + 1) % track.points.size()];
    const Point2 ab = Sub(b, a);
    double t = Dot(Sub(mid, a), ab) / Dot(ab, ab);
    t = std::clamp(t, 0.0, 1.0);
    const double d = Length(Sub(mid, Add(a, Scale(ab, t))));
    if (d < best) {
      best = d;
      at = track.distance[i] + t * Length(ab);
    }
  }
  return at;
}

bool Fail(const CourseLayout& layout, const char* what) {
  std::fprintf(stderr, "assetgen: course %s: %s\n", layout.name.c_str(), what);
  return false;
}

}  // namespace

// Order matters: the corners are rounded, then the loop is built and measured, then points are
// inserted around the start line, and only then are the checkpoints and the road rim computed on
// the final points.
bool BuildTrack(const CourseLayout& layout, Track* track) {
  const size_t n = layout.corners.size();
  std::vector<Arc> arcs(n);
  for (size_t i = 0; i < n; ++i) RoundCorner(layout, i, &arcs[i]);
  for (size_t i = 0; i < n; ++i) {
    const Point2 a = arcs[i].leave, b = arcs[(i + 1) % n].enter;
    const Point2 edge = Sub({layout.corners[(i + 1) % n].x, layout.corners[(i + 1) % n].z},
                            {layout.corners[i].x, layout.corners[i].z});
    // If one arc's leave point lies beyond the next arc's enter point along their edge, the two
    // arcs overlap and the straight between them would run backwards.
    if (Dot(Sub(b, a), edge) < 0) return Fail(layout, "a corner is too wide for its edges");
  }
  const LayoutCorner& last = layout.corners[n - 1];
  // The start sits on the closing edge at the last corner's x, which assumes that edge runs along
  // +z. The check below needs startZ strictly between the last arc's leave and the first arc's
  // enter.
  const Point2 start{last.x, layout.startZ};
  if (layout.startZ <= arcs[n - 1].leave.z || layout.startZ >= arcs[0].enter.z)
    return Fail(layout, "the start is not on the start straight");

  track->layout = &layout;
  track->points.clear();
  track->curved.clear();
  auto straight = [track](Point2 a, Point2 b) {
    AppendStraight(a, b, &track->points);
    track->curved.resize(track->points.size(), false);
  };
  straight(start, arcs[0].enter);
  for (size_t i = 0; i < n; ++i) {
    // Each arc's leave point is left out because the following straight starts there, and
    // AppendStraight leaves out its own end, so no point appears twice.
    track->points.insert(track->points.end(), arcs[i].points.begin(), arcs[i].points.end() - 1);
    track->curved.resize(track->points.size(), true);
    straight(arcs[i].leave, i + 1 < n ? arcs[i + 1].enter : start);
  }
  Measure(track);

  // The loop begins at the start point heading along +z, so a z on the start straight becomes an
  // arc length by subtracting startZ.
  track->lineDistance = layout.zoneAStartZ + kZoneDepth - layout.startZ;
  if (track->lineDistance - kZoneDepth < -(layout.startZ - arcs[n - 1].leave.z) ||
      track->lineDistance + kZoneDepth > arcs[0].enter.z - layout.startZ)
    return Fail(layout, "the start-line zones are not on the start straight");
  // The painted band across the start line needs road edges of its own.
  InsertPoint(track, track->lineDistance - kStripeDepth / 2);
  InsertPoint(track, track->lineDistance + kStripeDepth / 2);
  track->checkpointDistance.clear();
  for (int edge : layout.checkpointEdges) track->checkpointDistance.push_back(EdgeMiddle(*track, arcs, edge));

  // Every offset edge out to the road's rim must keep the direction of its centre-line edge.
  const double rim = layout.halfWidth + kVergeWidth;
  for (size_t i = 0; i < track->points.size(); ++i) {
    const size_t j = (i + 1) % track->points.size();
    const Point2 along = Sub(track->points[j], track->points[i]);
    // An offset edge whose direction reverses or collapses means the rim folds over itself. This
    // happens on a curve whose radius is smaller than the rim's offset.
    for (double side : {-rim, rim}) {
      if (Dot(Sub(OffsetVertex(*track, j, side), OffsetVertex(*track, i, side)), along) <= 0)
        return Fail(layout, "a corner is too tight for the road's width");
    }
  }
  return true;
}

Point2 TrackPoint(const Track& track, double distance, Point2* direction) {
  const size_t i = SegmentAt(track, &distance);
  const Point2 a = track.points[i];
  *direction = Unit(Sub(track.points[(i + 1) % track.points.size()], a));
  return Add(a, Scale(*direction, distance - track.distance[i]));
}

Point2 OffsetVertex(const Track& track, size_t index, double offset) {
  const size_t n = track.points.size();
  const Point2 p = track.points[index];
  const Point2 rPrev = RightOf(Unit(Sub(p, track.points[(index + n - 1) % n])));
  const Point2 rNext = RightOf(Unit(Sub(track.points[(index + 1) % n], p)));
  const Point2 mitre = Unit(Add(rPrev, rNext));
  // The mitre bisects the two neighbouring right normals and is lengthened by 1/cos of its angle
  // to either one, so both offset edges stay at distance `offset` from the centre line. At a 90°
  // joint, an offset of 100 moves about 141 along the mitre.
  return Add(p, Scale(mitre, offset / Dot(mitre, rNext)));
}

const CourseLayout& BeginnerLayout() {
  // Each layout is a function-local static built on the first call, so the pointer a Track keeps
  // to it stays valid for the whole run.
  static const CourseLayout layout{
      "beginner",
      {{0, 11000, 3500}, {8000, 11000, 3500}, {10000, -3000, 6000}, {7000, -18000, 3500}, {0, -18000, 3500}},
      -64.0, -13300.0, 800.0, -300.0, 5500.0, {2}};
  return layout;
}

const CourseLayout& AdvanceLayout() {
  static const CourseLayout layout{
      "advance",
      {{-17100, 8000, 2000}, {-12000, 8000, 1500}, {-12000, 3000, 1500}, {-7000, 3000, 1500},
       {-7000, 8000, 1500}, {-1000, 8000, 2000}, {-1000, -6000, 2500}, {-17100, -6000, 2500}},
      2941.0, 2500.0, 600.0, -100.0, 2300.0, {4, 6}};
  return layout;
}

const CourseLayout& ExpertLayout() {
  static const CourseLayout layout{
      "expert",
      {{-22100, 10000, 1500}, {-14000, 10000, 1200}, {-14000, 18000, 1500}, {-4000, 18000, 2000},
       {-4000, 8000, 1200}, {6000, 8000, 1500}, {6000, -4000, 1200}, {0, -4000, 1200},
       {0, -14000, 2000}, {-10000, -14000, 1200}, {-10000, -8000, 1200}, {-22100, -8000, 1500}},
      277.0, -2500.0, 500.0, -100.0, -2700.0, {1, 4, 6, 9}};
  return layout;
}

}  // namespace assetgen
