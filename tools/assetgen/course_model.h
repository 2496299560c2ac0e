// Course and sky models of the sample courses.
#pragma once

#include "tools/assetgen/course_layout.h"
#include "tools/assetgen/mqo_writer.h"

namespace assetgen {

// The nine frames of a course in world units: road, walls, zone A, zone B, four checkpoints (those
// the course does not use lie far off the track), guide walls. Frames 2 to 8 are hidden.
MqoModel BuildCourseModel(const Track& track);

// The same course seen in a mirror across x = 0; corner orders are reversed so normals stay right.
void MirrorModel(MqoModel* model);

// Divides every vertex, for a model the game scales back up.
void ShrinkModel(MqoModel* model, float divisor);

struct SkyColours {
  float zenith[3];
  float horizon[3];
  float ground[3];
};

// An unlit sphere seen from inside, in file units (the game scales it 45 times).
MqoModel BuildSky(const SkyColours& colours);

}  // namespace assetgen
