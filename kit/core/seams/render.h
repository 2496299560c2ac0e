// What the kit's drawing needs from a renderer: the real one draws with OpenGL 3.3 into a
// 640x480 back buffer, the headless one draws nothing. Besides this seam a renderer reads only the
// draw state (kit/core/draw/draw_state.h), as it is at each draw, and a picture's pixel version
// (ImagePixels::version), which tells it to send the picture again. Textures come as pixels the
// renderer may change: every back end takes a colour picture's pixels (ImagePixels::TakeColourPixels)
// when it first draws with it, by the time that frame is shown, so the kit holds them the same way
// in tests as in the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/seams/image_pixels.h"
#include "kit/kit_math.h"

namespace kit::render {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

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
  std::shared_ptr<ImagePixels> texture;  // nullptr: untextured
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

// A 2D vertex in screen pixels (origin top left), with texture coordinates and a colour.
struct Vertex2D {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
};

// A batch of 2D triangles: texture nullptr draws the plain colour; blend mixes by alpha.
struct Draw2D {
  std::shared_ptr<ImagePixels> texture;
  bool blend = false;
  bool bilinear = false;
};

// A camera-facing quad in world space: corners in the order top left, top right, bottom right,
// bottom left, with their texture coordinates.
struct BillboardDraw {
  VECTOR corners[4];
  float uv[4][2];
  std::shared_ptr<ImagePixels> texture;
  bool blend = true;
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
// Deletes the textures of images and model textures already freed, and lets go of the last shown
// frame's draws (kept only to spot a repeated frame), so that a scene's pictures leave with it
// rather than after the next scene has loaded its own.
void ForgetFreedTextures();
// count is a multiple of 3. Consecutive draws of the same kind may be batched until Flush.
void DrawTriangles2D(const Draw2D& kind, const Vertex2D* vertices, int count);
void DrawBillboard(const BillboardDraw& draw);
// Draws everything batched so far.
void Flush();
// Starts the drawing of what the frame has sent so far while the program does something else; the
// frame still shows everything at Present.
void Submit();
// Prepares one drawing path that has not been used yet, so that its first use in a frame does not
// stall that frame; false once there is none left. Nothing on screen changes.
bool WarmUp();
// The back buffer as 640x480 RGBA rows from the top; false where nothing is drawn.
bool ReadBackBuffer(std::vector<uint8_t>& rgba);

}  // namespace kit::render
