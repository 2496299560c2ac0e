// 3D drawing: model meshes kept on the GPU, and billboards. Both use the draw state in force at
// the call (camera, light, fog, filtering).
#include <cstddef>

#include "kit/core/draw/draw_state.h"
#include "kit/sdl/gl_renderer.h"

namespace kit::gl {

void SetMeshAttributes() {
  const GLsizei stride = sizeof(render::MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::MeshVertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::MeshVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::MeshVertex, u)));
}

namespace {

// Normals go through the inverse transpose of the world's 3x3 part; for the kit's row-vector
// matrices that is the plain inverse, sent transposed into GL's column order.
void SetNormalMatrix(const Program3D& p, const MATRIX& world) {
  const auto& m = world.m;
  const float adj[3][3] = {
      {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][1] * m[1][2] - m[0][2] * m[1][1]},
      {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2]},
      {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1], m[0][0] * m[1][1] - m[0][1] * m[1][0]}};
  const float det = m[0][0] * adj[0][0] + m[0][1] * adj[1][0] + m[0][2] * adj[2][0];
  float inverse[9];
  // A flattened model has no sensible normals; its determinant only scales them.
  const float scale = det != 0.0f ? 1.0f / det : 1.0f;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) inverse[r * 3 + c] = adj[r][c] * scale;
  glUniformMatrix3fv(p.normal, 1, GL_TRUE, inverse);
}

// The program for the features (lighting only while the light is on, fog while it is on), with
// the current draw state's view, light and fog set and the given model-to-world matrix; nullptr
// when it does not build. The kit's matrices are for row vectors; GL reads them column by column,
// which is the same transform for column vectors.
const Program3D* UseProgram3D(const MATRIX& world, int features) {
  const DrawState& s = CurrentDrawState();
  if (!s.lightEnabled) features &= ~kLighting;
  if (s.fogEnabled) features |= kFog;
  const Program3D& p = Program3DFor(features);
  if (!p.id) return nullptr;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.world, 1, GL_FALSE, &world.m[0][0]);
  glUniformMatrix4fv(p.view, 1, GL_FALSE, &s.view.m[0][0]);
  glUniformMatrix4fv(p.projection, 1, GL_FALSE, &s.projection.m[0][0]);
  if (features & kLighting) {
    SetNormalMatrix(p, world);
    glUniform3f(p.lightDirection, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
    glUniform3f(p.lightSpecular, s.lightSpecular.r, s.lightSpecular.g, s.lightSpecular.b);
    glUniform3f(p.eye, s.eye.x, s.eye.y, s.eye.z);
  }
  if (features & kFog) {
    glUniform3fv(p.fogColour, 1, s.fogColour);
    glUniform1f(p.fogStart, s.fogStart);
    glUniform1f(p.fogEnd, s.fogEnd);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  return &p;
}

void SetMaterial(const Program3D& p, const render::MeshMaterial& m) {
  glUniform4fv(p.diffuse, 1, m.diffuse);
  glUniform3fv(p.ambient, 1, m.ambient);
  glUniform3fv(p.emissive, 1, m.emissive);
  glUniform3fv(p.specular, 1, m.specular);
  glUniform1f(p.power, m.power);
}

}  // namespace

void DropMeshes() {
  for (auto& entry : State().meshes) {
    glDeleteVertexArrays(1, &entry.second.vao);
    glDeleteBuffers(1, &entry.second.vbo);
  }
  State().meshes.clear();
}

int TakeFrameMeshDraws() {
  const int draws = State().frameMeshDraws;
  State().frameMeshDraws = 0;
  return draws;
}

}  // namespace kit::gl

namespace kit::render {

void DrawModelMesh(const ModelMeshDraw& draw) {
  if (!draw.material || draw.vertexCount <= 0) return;
  Flush();
  gl::SendHeldFrame();
  gl::Renderer& r = gl::State();
  gl::MeshBuffers& mesh = r.meshes[draw.meshKey];
  if (!mesh.vao) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    gl::SetMeshAttributes();
    mesh.version = draw.meshVersion + 1;  // not yet sent
  }
  glBindVertexArray(mesh.vao);
  if (mesh.version != draw.meshVersion) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.vertexCount * sizeof(MeshVertex)), draw.vertices,
                 GL_STATIC_DRAW);
    mesh.version = draw.meshVersion;
  }
  // A surface with no transparency anywhere draws without blending and without the cut-out test;
  // otherwise cut-out texels are discarded, so they neither show nor hide what lies behind.
  const bool opaque =
      gl::BindTexture(draw.material->texture, CurrentDrawState().bilinear, true) && draw.material->diffuse[3] >= 1.0f;
  const gl::Program3D* p = gl::UseProgram3D(
      draw.world, gl::kLighting | (opaque ? 0 : gl::kCutOut) | (draw.material->texture ? gl::kTextured : 0));
  if (!p) return;
  gl::SetMaterial(*p, *draw.material);
  if (opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
  glDrawArrays(GL_TRIANGLES, 0, draw.vertexCount);
  glBindVertexArray(0);
  ++r.frameMeshDraws;
}

void ForgetMesh(const void* meshKey) {
  auto& meshes = gl::State().meshes;
  auto it = meshes.find(meshKey);
  if (it == meshes.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  meshes.erase(it);
}

// Billboards of one image and filtering go out in one draw; any other draw, or a change of the
// view, draws them first.
void DrawBillboard(const BillboardDraw& draw) {
  gl::Renderer& r = gl::State();
  const bool bilinear = CurrentDrawState().bilinear;
  if (!r.batch.empty()) Flush();
  gl::SendHeldFrame();
  if (!r.billboards.empty() &&
      (draw.texture != r.billboardTexture || draw.blend != r.billboardBlend || bilinear != r.billboardBilinear)) {
    gl::FlushBillboards();
  }
  r.billboardTexture = draw.texture;
  r.billboardBlend = draw.blend;
  r.billboardBilinear = bilinear;
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int c : order) {
    r.billboards.push_back(
        MeshVertex{draw.corners[c].x, draw.corners[c].y, draw.corners[c].z, 0, 1, 0, draw.uv[c][0], draw.uv[c][1]});
  }
}

}  // namespace kit::render

namespace kit::gl {

// A blended billboard is depth-tested against what is already drawn but writes no depth: smoke
// in front of the car veils it, and overlapping puffs blend into each other instead of cutting
// square holes. Fully transparent texels are discarded.
void FlushBillboards() {
  Renderer& r = State();
  if (r.billboards.empty()) return;
  glBindVertexArray(r.vaoBillboard);
  glBindBuffer(GL_ARRAY_BUFFER, r.vboBillboard);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.billboards.size() * sizeof(render::MeshVertex)),
               r.billboards.data(), GL_STREAM_DRAW);
  SetMeshAttributes();
  BindTexture(r.billboardTexture, r.billboardBilinear, false);
  // Billboards are never lit.
  if (const Program3D* p = UseProgram3D(MGetIdent(), kCutOut | kTextured)) {
    SetMaterial(*p, render::MeshMaterial{});
    if (r.billboardBlend) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    glDepthMask(r.billboardBlend ? GL_FALSE : GL_TRUE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.billboards.size()));
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  r.billboards.clear();
  r.billboardTexture.reset();
}

}  // namespace kit::gl
