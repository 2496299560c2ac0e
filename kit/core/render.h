// What the kit's drawing needs from a renderer: the real one draws with OpenGL 3.3 into a
// 640x480 back buffer, the headless one draws nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/core/image.h"
#include "kit/kit_math.h"

namespace kit::render {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshMaterial {
  float diffuse[4] = {1, 1, 1, 1};
  float ambient[3] = {0.25f, 0.25f, 0.25f};
  float emissive[3] = {0, 0, 0};
  float specular[3] = {0, 0, 0};
  float power = 5.0f;
  std::shared_ptr<const ImagePixels> texture;  // nullptr: untextured
};

// One frame's triangles of one material, in model space.
struct ModelMeshDraw {
  const void* meshKey = nullptr;  // identity of the vertex data, for caching on the GPU
  uint64_t meshVersion = 0;       // changes whenever the vertices behind meshKey change
  const MeshVertex* vertices = nullptr;
  int vertexCount = 0;            // a triangle list
  const MeshMaterial* material = nullptr;
  MATRIX world{};                 // model to world, for row vectors
};

bool Init();
void Shutdown();
// Back buffer to black, depth cleared.
void Clear();
// Finishes the frame and puts it in the window (before the platform's swap).
void Present();
void DrawModelMesh(const ModelMeshDraw& draw);
// Forgets GPU data cached for a mesh that is going away.
void ForgetMesh(const void* meshKey);

}  // namespace kit::render
