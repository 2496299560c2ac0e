// The headless renderer draws nothing; the kit's call record says what was asked for.
#include "kit/core/render.h"

namespace kit::render {

bool Init() { return true; }
void Shutdown() {}
void Clear() {}
void Present() {}
void DrawModelMesh(const ModelMeshDraw&) {}
void ForgetMesh(const void*) {}

}  // namespace kit::render
