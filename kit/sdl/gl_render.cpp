// The OpenGL renderer: for now it only clears the frame.
#include <epoxy/gl.h>

#include "kit/core/render.h"

namespace kit::render {

bool Init() { return true; }
void Shutdown() {}

void Clear() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Present() {}
void DrawModelMesh(const ModelMeshDraw&) {}
void ForgetMesh(const void*) {}

}  // namespace kit::render
