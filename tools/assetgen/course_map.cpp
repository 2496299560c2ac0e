/*
 * Draws a track's centre line as a 200 x 200 map picture. The public functions only pick a
 * Projection from world x and z to picture columns and rows, an x mirror factor and a road
 * half-width in pixels. Draw then measures each pixel's distance to the nearest centre-line
 * segment and to the start-line crossing, and turns those distances into soft-edged coverage for a
 * dark rim, a light road and a red line.
 */
#include "tools/assetgen/course_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

constexpr int kSize = 200;

// A picture position (column, row, fractional) as a linear function of world x and z.
struct Projection {
  double ax, bx, az, bz;
  double Column(double x) const { return ax + bx * x; }
  double Row(double z) const { return az + bz * z; }
};

// Distance from (px, py) to the segment from (ax, ay) to (bx, by): t is the point's projection
// onto the segment's line, clamped to 0..1 so that points beyond either end measure to that end.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double ex = bx - ax, ey = by - ay;
  double t = ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + ex * t), py - (ay + ey * t));
}

// Coverage is 1 up to half a pixel inside edge, 0 from half a pixel outside it, and linear
// between: edge 3 and distance 3.2 give 0.3.
double Coverage(double edge, double distance) { return std::clamp(edge + 0.5 - distance, 0.0, 1.0); }

// The road as a light band with a dark rim and a red start line, on a clear background.
Picture Draw(const Track& track, const Projection& to, double mirror, double roadHalfPixels) {
  // Both distance fields start huge, so pixels that no segment reaches get zero coverage.
  std::vector<double> road(kSize * kSize, 1e30), line(kSize * kSize, 1e30);
  const double rimPixels = roadHalfPixels + 1.3;
  auto spread = [&](std::vector<double>* field, double ax, double ay, double bx, double by, double reach) {
    // Only pixels in the segment's box, widened by reach plus one pixel and clipped to the
    // picture, are measured, each from its centre.
    const int c0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - reach - 1)));
    const int c1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max(ax, bx) + reach + 1)));
    const int r0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - reach - 1)));
    const int r1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max(ay, by) + reach + 1)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        double& d = (*field)[r * kSize + c];
        d = std::min(d, SegmentDistance(c + 0.5, r + 0.5, ax, ay, bx, by));
      }
    }
  };
  const size_t n = track.points.size();
  for (size_t i = 0; i < n; ++i) {
    const Point2 a = track.points[i], b = track.points[(i + 1) % n];
    spread(&road, to.Column(mirror * a.x), to.Row(a.z), to.Column(mirror * b.x), to.Row(b.z), rimPixels);
  }
  Point2 d;
  // The start line is one segment across the road at lineDistance, from wall to wall along the
  // right-of-travel direction.
  const Point2 c = TrackPoint(track, track.lineDistance, &d);
  const Point2 r = RightOf(d);
  const double reach = track.layout->halfWidth;
  spread(&line, to.Column(mirror * (c.x - r.x * reach)), to.Row(c.z - r.z * reach),
         to.Column(mirror * (c.x + r.x * reach)), to.Row(c.z + r.z * reach), 1.0);

  Picture picture;
  picture.width = picture.height = kSize;
  picture.rgba.assign(kSize * kSize * 4, 0);
  for (int i = 0; i < kSize * kSize; ++i) {
    const double outer = Coverage(rimPixels, road[i]);
    const double inner = Coverage(roadHalfPixels, road[i]);
    const double mark = inner * Coverage(0.6, line[i]);
    const double rgb[3] = {30 + (235 - 30) * inner, 30 + (235 - 30) * inner, 36 + (240 - 36) * inner};
    const double red[3] = {235, 30, 30};
    uint8_t* px = &picture.rgba[static_cast<size_t>(i) * 4];
    for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::lround(rgb[k] + (red[k] - rgb[k]) * mark));
    // Alpha keeps the road opaque and the rim at 85 percent, while pixels beyond the rim stay
    // clear.
    px[3] = static_cast<uint8_t>(std::lround(255 * std::max(outer * 0.85, inner)));
  }
  return picture;
}

}  // namespace

Picture DrawHudMap(const Track& track, const MapPlacement& m, bool mirrored) {
  // Screen (dx, dy) is picture (dx, dy - 275); a car dot sits at the truncated screen position.
  const Projection to{m.x0 - m.xc / m.sx, 1.0 / m.sx, m.y0 + m.zc / m.sz - 275.0, -1.0 / m.sz};
  const double half = track.layout->halfWidth * 2.0 / (m.sx + m.sz);
  return Draw(track, to, mirrored ? -1.0 : 1.0, std::max(half, 1.6));
}

Picture DrawOverviewMap(const Track& track) {
  constexpr double kMargin = 14.0;
  const double rim = track.layout->halfWidth + kVergeWidth;
  double minX = 1e30, maxX = -1e30, minZ = 1e30, maxZ = -1e30;
  for (const Point2& p : track.points) {
    minX = std::min(minX, p.x - rim);
    maxX = std::max(maxX, p.x + rim);
    minZ = std::min(minZ, p.z - rim);
    maxZ = std::max(maxZ, p.z + rim);
  }
  // The tighter of the two axis fits keeps the whole widened box within 172 pixels: an x span of
  // 17200 gives 0.01 pixels a unit.
  const double scale = std::min((kSize - 2 * kMargin) / (maxX - minX), (kSize - 2 * kMargin) / (maxZ - minZ));
  // Centres the box on pixel 100 both ways; the negative row factor puts larger z higher in the
  // picture.
  const Projection to{kSize / 2.0 - scale * (minX + maxX) / 2, scale, kSize / 2.0 + scale * (minZ + maxZ) / 2,
                      -scale};
  return Draw(track, to, 1.0, std::max(track.layout->halfWidth * scale, 3.0));
}

}  // namespace assetgen
