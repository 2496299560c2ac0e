// Small repeating textures that let the sample courses show speed: kerb stripes through the
// corners, edge marks along the straights, and posts along the walls, all at a regular spacing.
#pragma once

#include <string>

#include "tools/assetgen/asset_writers.h"

namespace assetgen {

// World units along the track that one repeat of each texture covers. At 200 km/h (50 units a
// frame) a kerb stripe pair passes in 6 frames, a wall post in 12.
constexpr double kKerbPeriod = 300.0;
constexpr double kEdgePeriod = 600.0;
constexpr double kWallPeriod = 600.0;

// Their names as a course model's materials give them, relative to the Model folder.
extern const char* const kKerbTexture;
extern const char* const kEdgeTexture;
extern const char* const kWallTexture;

// Writes the three textures into the Graph folder below root.
bool WriteCourseTextures(const std::string& root);

// Exposed for their tests: u runs along the track, v across it (kerb and edge: from the wall
// inward; wall: from its top down).
Picture KerbPicture();
Picture EdgePicture();
Picture WallPicture();

}  // namespace assetgen
