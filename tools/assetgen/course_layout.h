// The sample courses as closed centre lines in world units (x right, z ahead, seen from above),
// and the track they give: a polyline of short segments with the start line and checkpoints on it.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Point2 {
  double x = 0;
  double z = 0;
};

// A corner of the centre line's polygon, rounded by an arc of the given radius.
struct LayoutCorner {
  double x;
  double z;
  double radius;
};

// One course in its forward direction. The last edge of the polygon (from the last corner to the
// first) is the start straight, driven along +z; the cars start on it facing +z.
struct CourseLayout {
  std::string name;
  std::vector<LayoutCorner> corners;
  double roadY;             // height of the flat road
  double startZ;            // the player's start on the start straight
  double halfWidth;         // centre line to each wall
  double lineOffset;        // the computer car's line, right of the centre line (negative: left)
  double zoneAStartZ;       // zone A begins here on the start straight; zone B follows it
  std::vector<int> checkpointEdges;  // polygon edge (corner i to i + 1) of each checkpoint used
};

const CourseLayout& BeginnerLayout();
const CourseLayout& AdvanceLayout();
const CourseLayout& ExpertLayout();

// Depths along the track of the start-line zones and checkpoints.
constexpr double kZoneDepth = 400.0;
constexpr double kCheckpointDepth = 400.0;
// The road reaches this far beyond each wall.
constexpr double kVergeWidth = 400.0;
// Half-width of the guide-wall channel round the computer car's line.
constexpr double kGuideHalfWidth = 150.0;
// The white band painted across the road on the start line.
constexpr double kStripeDepth = 120.0;

// The centre line as a closed polyline: segment i runs from points[i] to points[i + 1] (the last
// back to the first). Point 0 is the player's start.
struct Track {
  const CourseLayout* layout = nullptr;
  std::vector<Point2> points;
  std::vector<double> distance;  // arc length from point 0 to each point
  std::vector<bool> curved;      // whether segment i belongs to a rounded corner
  double length = 0;
  double lineDistance = 0;                // the start line (zone A ends, zone B begins)
  std::vector<double> checkpointDistance; // centre of each used checkpoint
};

// Rounds the layout's corners into arcs of short segments; false (with a line on stderr) when a
// corner does not fit its edges or an offset edge of the road would fold.
bool BuildTrack(const CourseLayout& layout, Track* track);

// Position and unit direction of the centre line at an arc length (taken modulo the lap).
Point2 TrackPoint(const Track& track, double distance, Point2* direction);

// The point of a polyline vertex moved sideways by offset (positive: to the right of travel),
// mitred so that offset edges stay parallel to the centre line.
Point2 OffsetVertex(const Track& track, size_t index, double offset);

// Right of travel for a horizontal direction: +z turns to +x.
inline Point2 RightOf(Point2 d) { return {d.z, -d.x}; }

}  // namespace assetgen
