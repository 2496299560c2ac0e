// A software renderer compiles a shader's machine code on the first draw that uses it, which
// stalls that frame (a race's first frame by several milliseconds per program). Spare time in
// held frames builds the 3D programs not used yet and draws one empty triangle with each, in the
// state its usual draws have, so that the compiled code is ready when they come.
#include "kit/core/draw/draw_state.h"
#include "kit/sdl/gl_renderer.h"

namespace kit::render {
namespace {

using gl::kCutOut, gl::kFog, gl::kLighting, gl::kTextured;

// Opaque surfaces, textured or plain, in each combination of light and fog, then billboards (never
// lit). A surface with transparent texels is rare enough to be left to its first use: each program
// kept costs memory.
constexpr int kWarmUpOrder[] = {kTextured,
                                0,
                                kTextured | kLighting,
                                kLighting,
                                kTextured | kFog,
                                kFog,
                                kTextured | kLighting | kFog,
                                kLighting | kFog,
                                kCutOut | kTextured,
                                kCutOut | kTextured | kFog};

}  // namespace

bool WarmUp() {
  gl::Renderer& r = gl::State();
  for (int features : kWarmUpOrder) {
    if (r.programs3DTried[features]) continue;
    const gl::Program3D& p = gl::Program3DFor(features);
    if (!p.id) return true;
    const bool billboard = (features & gl::kCutOut) != 0;
    gl::BindScreen();
    glBindVertexArray(r.vaoBillboard);
    glBindBuffer(GL_ARRAY_BUFFER, r.vboBillboard);
    // Three equal points: a triangle with no area, which covers no pixel.
    const MeshVertex empty[3] = {};
    glBufferData(GL_ARRAY_BUFFER, sizeof empty, empty, GL_STREAM_DRAW);
    gl::SetMeshAttributes();
    gl::BindTexture(nullptr, CurrentDrawState().bilinear, !billboard);
    glUseProgram(p.id);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Billboards blend without writing depth; opaque surfaces write depth and do not blend.
    glDepthMask(billboard ? GL_FALSE : GL_TRUE);
    if (billboard) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return true;
  }
  return false;
}

}  // namespace kit::render
