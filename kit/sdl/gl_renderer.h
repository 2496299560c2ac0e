// What the OpenGL renderer's files share: the frame buffer, the shader programs, textures by image
// and the pending 2D batch.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/core/render.h"

namespace kit::gl {

struct Program2D {
  GLuint id = 0;
};

struct Program3D {
  GLuint id = 0;
  GLint world = -1, view = -1, projection = -1, normal = -1;
  GLint lighting = -1, lightDirection = -1, lightSpecular = -1, eye = -1;
  GLint diffuse = -1, ambient = -1, emissive = -1, specular = -1, power = -1;
  GLint fog = -1, fogColour = -1, fogStart = -1, fogEnd = -1;
};

// 0 and a line on stderr when a shader does not build.
Program2D BuildProgram2D();
Program3D BuildProgram3D();

// GL textures made from images, kept while the image lives and re-sent when its version changes.
class TextureCache {
 public:
  GLuint Get(const std::shared_ptr<const ImagePixels>& pixels);
  // Deletes the textures of images that are gone.
  void Sweep();
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<const ImagePixels> owner;
    GLuint id = 0;
    uint64_t version = 0;
  };
  std::unordered_map<const ImagePixels*, Entry> entries_;
};

struct MeshBuffers {
  GLuint vao = 0, vbo = 0;
  uint64_t version = 0;
};

struct Renderer {
  GLuint frameBuffer = 0, colourBuffer = 0, depthBuffer = 0;
  Program2D program2D;
  Program3D program3D;
  GLuint vao2D = 0, vbo2D = 0;
  GLuint vaoBillboard = 0, vboBillboard = 0;
  GLuint white = 0;  // 1x1 texture for untextured draws
  // Samplers by [bilinear][repeat].
  GLuint samplers[2][2] = {};
  TextureCache textures;
  std::unordered_map<const void*, MeshBuffers> meshes;
  // Pending draws of one kind: 2D triangles or billboards, never both.
  render::Draw2D batchKind;
  std::vector<render::Vertex2D> batch;
  std::shared_ptr<const ImagePixels> billboardTexture;
  bool billboardBlend = true;
  bool billboardBilinear = false;
  std::vector<render::MeshVertex> billboards;
  int frameMeshDraws = 0;  // since the last swap, for the present log
};

// Draws the pending billboards.
void FlushBillboards();

Renderer& State();
// Binds the texture (the white one for nullptr) to unit 0 with the given filtering and wrapping.
void BindTexture(const std::shared_ptr<const ImagePixels>& pixels, bool bilinear, bool repeat);
void DropMeshes();
// The model meshes drawn since the last call.
int TakeFrameMeshDraws();

}  // namespace kit::gl
