// The headless renderer draws nothing; the kit's call record says what was asked for. It still
// takes a picture's colour pixels at its first draw, as the real renderer does when it makes the
// texture, so tests see the pixels held as the game holds them.
#include "kit/core/seams/render.h"

namespace kit::render {
namespace {

void TakePixels(const std::shared_ptr<ImagePixels>& texture) {
  if (texture) texture->TakeColourPixels();
}

}  // namespace

bool Init() { return true; }
void Shutdown() {}
void Clear() {}
void Present() {}
void DrawModelMesh(const ModelMeshDraw& draw) {
  if (draw.material && draw.vertexCount > 0) TakePixels(draw.material->texture);
}
void ForgetMesh(const void*) {}
void ForgetFreedTextures() {}
void DrawTriangles2D(const Draw2D& kind, const Vertex2D*, int) { TakePixels(kind.texture); }
void DrawBillboard(const BillboardDraw& draw) { TakePixels(draw.texture); }
void Flush() {}
void Submit() {}
bool WarmUp() { return false; }
bool ReadBackBuffer(std::vector<uint8_t>&) { return false; }

}  // namespace kit::render
