// Loaded models as the model and collision operations share them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/model/model_collision.h"
#include "kit/core/model/mqo_loader.h"
#include "kit/core/seams/render.h"
#include "kit/kit_math.h"

namespace kit {

// One frame's triangles of one material, ready to draw. Its address is the renderer's key for the
// uploaded vertices, which never change after the load.
struct ModelMesh {
  int material = 0;
  uint64_t version = 0;
  std::vector<render::MeshVertex> vertices;
};

struct ModelFrame {
  bool visible = true;
  std::vector<VECTOR> vertices;           // model space, as in the file
  std::vector<mqo::Triangle> triangles;
  std::vector<ModelMesh> meshes;
  std::unique_ptr<CollisionMesh> collision;  // the snapshot the queries use; none until taken
};

struct Model {
  std::vector<ModelFrame> frames;
  // The file's materials, then one for faces without a material.
  std::vector<render::MeshMaterial> materials;
  std::vector<int> materialTexture;   // per file material: its texture index or -1
  std::vector<int> textureMaterial;   // per texture index: its material
  VECTOR position{0, 0, 0};
  VECTOR rotation{0, 0, 0};
  VECTOR scale{1, 1, 1};
};

Model* FindModel(int modelHandle);
// Scale, then rotation about X, Y and Z, then translation.
MATRIX ModelWorld(const Model& model);
// Frees the capsule query lists the kit still holds.
void ReleaseCollisionResults();

}  // namespace kit
