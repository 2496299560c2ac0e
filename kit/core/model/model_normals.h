// Normals for drawing a model's triangles.
#pragma once

#include <vector>

#include "kit/core/model/mqo_loader.h"
#include "kit/kit_math.h"

namespace kit {

// The normal of each triangle corner (three per triangle): with smooth shading, the mean of the
// normals of the faces around its vertex that meet the corner's face at no more than the facet
// angle; otherwise the face's own normal.
std::vector<VECTOR> CornerNormals(const std::vector<VECTOR>& vertices, const std::vector<mqo::Triangle>& triangles,
                                  bool smooth, float facetDegrees);

}  // namespace kit
