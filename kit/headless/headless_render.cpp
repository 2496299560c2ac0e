// The headless renderer draws nothing; the kit's call record says what was asked for.
#include "kit/core/seams/render.h"

namespace kit::render {

bool Init() { return true; }
void Shutdown() {}
void Clear() {}
void Present() {}
void DrawModelMesh(const ModelMeshDraw&) {}
void ForgetMesh(const void*) {}
void ForgetFreedTextures() {}
void DrawTriangles2D(const Draw2D&, const Vertex2D*, int) {}
void DrawBillboard(const BillboardDraw&) {}
void Flush() {}
void Submit() {}
bool WarmUp() { return false; }
bool ReadBackBuffer(std::vector<uint8_t>&) { return false; }

}  // namespace kit::render
