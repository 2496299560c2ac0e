// Course map images drawn from the same centre line as the course models.
#pragma once

#include "tools/assetgen/asset_writers.h"
#include "tools/assetgen/course_layout.h"

namespace assetgen {

// The head-up display's placement of a course map: a world point (x, z) lands on the screen at
// (x0 - (xc - x) / sx, y0 + (zc - z) / sz); the map image covers the screen from (0, 275) to (200, 475).
struct MapPlacement {
  double x0, xc, sx, y0, zc, sz;
};

// The 200 x 200 head-up display map of a course, mirrored across x = 0 for a reverse course.
Picture DrawHudMap(const Track& track, const MapPlacement& placement, bool mirrored);

// The 200 x 200 course-screen map: the layout fitted to the picture.
Picture DrawOverviewMap(const Track& track);

}  // namespace assetgen
