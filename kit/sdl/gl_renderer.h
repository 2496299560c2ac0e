// What the OpenGL renderer's files share: the frame buffer, the shader programs, textures by image
// and the pending 2D batch.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/core/seams/render.h"

namespace kit::gl {

struct Program2D {
  GLuint id = 0;
};

struct Program3D {
  GLuint id = 0;
  GLint world = -1, view = -1, projection = -1, normal = -1;
  GLint lightDirection = -1, lightSpecular = -1, eye = -1;
  GLint diffuse = -1, ambient = -1, emissive = -1, specular = -1, power = -1;
  GLint fogColour = -1, fogStart = -1, fogEnd = -1;
};

// What a 3D program does besides showing the texture and material colour: a combination of these.
// Cut-out discards fully transparent texels; opaque surfaces leave it out so that the depth test
// can reject hidden pixels before they are shaded.
enum Program3DFeature { kLighting = 1, kFog = 2, kCutOut = 4, kTextured = 8 };
constexpr int kProgram3DVariants = 16;

// 0 and a line on stderr when a shader does not build.
Program2D BuildProgram2D();
Program3D BuildProgram3D(int features);

// GL textures made from images, kept while the image lives; a white image's is re-sent when its
// version changes.
class TextureCache {
 public:
  // opaque tells whether every texel has full alpha. Making a colour picture's texture takes its
  // pixels.
  GLuint Get(const std::shared_ptr<ImagePixels>& pixels, bool* opaque = nullptr);
  // Deletes the textures of images that are gone.
  void Sweep();
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<const ImagePixels> owner;
    GLuint id = 0;
    uint64_t version = 0;
    bool opaque = false;
  };
  std::unordered_map<const ImagePixels*, Entry> entries_;
};

// 2D triangles of one kind, kept with the version of their texture's pixels.
struct Batch2D {
  render::Draw2D kind;
  uint64_t version = 0;
  std::vector<render::Vertex2D> vertices;
};
bool operator==(const Batch2D& a, const Batch2D& b);

struct MeshBuffers {
  GLuint vao = 0, vbo = 0;
  uint64_t version = 0;
};

// The renderer's state. Made at first use and kept for the process; render::Init fills it once the
// window's OpenGL context is current (DxLib_Init), and render::Shutdown deletes its OpenGL objects
// and empties it again (DxLib_End), before the context goes.
struct Renderer {
  // The off-screen screen; 0 while drawing straight into the window.
  GLuint frameBuffer = 0, colourBuffer = 0, depthBuffer = 0;
  bool direct = false;
  Program2D program2D;
  Program3D programs3D[kProgram3DVariants];  // by features, built on first use
  bool programs3DTried[kProgram3DVariants] = {};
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
  std::shared_ptr<ImagePixels> billboardTexture;
  bool billboardBlend = true;
  bool billboardBilinear = false;
  std::vector<render::MeshVertex> billboards;
  // The frame since its clear, held while it is only 2D draws, and the last frame shown when it
  // was one of those.
  bool holding = false;
  std::vector<Batch2D> heldFrame;
  std::vector<Batch2D> lastFrame;
  bool lastFrameShown = false;
  // Whether the window's back buffer keeps what is drawn over a swap, the size the picture was last
  // scaled into it at, and the frames still to scale it whole after the window was touched.
  bool windowBufferKept = false;
  int windowWidth = 0, windowHeight = 0;
  int repaintFrames = 0;
  int frameMeshDraws = 0;  // since the last swap, for the present log
};

// Points the bound vertex array at MeshVertex data in the bound array buffer.
void SetMeshAttributes();
// Draws the pending billboards.
void FlushBillboards();
void DrawBatch(const render::Draw2D& kind, const std::vector<render::Vertex2D>& vertices);
// Sends the held clear and 2D draws of the frame; from then on the frame draws as it goes.
void SendHeldFrame();

Renderer& State();
// Binds the screen (the window's back buffer or the off-screen one) for drawing.
void BindScreen();
// Binds the texture (the white one for nullptr) to unit 0 with the given filtering and wrapping;
// true when every texel has full alpha.
bool BindTexture(const std::shared_ptr<ImagePixels>& pixels, bool bilinear, bool repeat);
// The 3D program with the given features, built when first asked for; its id is 0 when it does not build.
const Program3D& Program3DFor(int features);
void DropMeshes();
// The model meshes drawn since the last call.
int TakeFrameMeshDraws();
// Frames scaled whole into the window after it was touched: a driver may take a frame or two to
// notice a new size.
constexpr int kRepaintFrames = 4;
// The window was resized, uncovered or otherwise touched: what its back buffer holds may be lost,
// so the next kRepaintFrames frames are scaled into it whole again.
void NoteWindowEvent();

}  // namespace kit::gl
