// The OpenGL renderer's frame: everything is drawn into a 640x480 off-screen buffer, which is
// scaled into the window (letterboxed, 4:3 kept) when the frame is shown and its picture changed;
// a window of exactly that size whose back buffer survives the swap is drawn into directly, which
// saves a copy a frame. 2D draws of one kind are batched until the kind changes or anything else
// is drawn.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "kit/sdl/gl_renderer.h"

namespace kit::gl {

Renderer& State() {
  static Renderer renderer;
  return renderer;
}

namespace {

bool SameKind(const render::Draw2D& a, const render::Draw2D& b) {
  return a.texture == b.texture && a.blend == b.blend && a.bilinear == b.bilinear;
}

void MakeSamplers(Renderer& r) {
  glGenSamplers(4, &r.samplers[0][0]);
  for (int bilinear = 0; bilinear < 2; ++bilinear) {
    for (int repeat = 0; repeat < 2; ++repeat) {
      const GLuint s = r.samplers[bilinear][repeat];
      const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
      const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
      glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    }
  }
}

void Make2DBuffers(Renderer& r) {
  glGenVertexArrays(1, &r.vao2D);
  glGenBuffers(1, &r.vbo2D);
  glBindVertexArray(r.vao2D);
  glBindBuffer(GL_ARRAY_BUFFER, r.vbo2D);
  const GLsizei stride = sizeof(render::Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(render::Vertex2D, r)));
  glBindVertexArray(0);
}

bool MakeFrameBuffer(Renderer& r) {
  glGenRenderbuffers(1, &r.colourBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, r.colourBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, render::kScreenWidth, render::kScreenHeight);
  glGenRenderbuffers(1, &r.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, r.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, render::kScreenWidth, render::kScreenHeight);
  glGenFramebuffers(1, &r.frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, r.frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r.colourBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r.depthBuffer);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Whether what is drawn into the window's back buffer is still there after a swap (software
// drivers copy the back buffer out; others may hand back another buffer).
bool WindowBufferKept(SDL_Window* window) {
  if (!window) return false;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Two marks in near-black, each read back after its swap.
  for (int mark = 1; mark <= 2; ++mark) {
    glClearColor(mark / 255.0f, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    unsigned char pixel[4] = {};
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    if (pixel[0] != mark) return false;
  }
  return true;
}

// Whether drawing straight into the window's back buffer keeps the kit's promises: the window is
// exactly 640x480 with 8-bit colour and a 24-bit depth buffer, and its back buffer is kept.
bool WindowBufferFits(SDL_Window* window, bool kept) {
  if (!window || !kept) return false;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  if (width != render::kScreenWidth || height != render::kScreenHeight) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint red = 0, green = 0, blue = 0, depth = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &green);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &blue);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  return red == 8 && green == 8 && blue == 8 && depth >= 24;
}

// From drawing into the window to the off-screen buffer, taking the picture along, once the
// window is no longer the screen's size.
void LeaveWindowBuffer(Renderer& r) {
  if (!MakeFrameBuffer(r)) return;
  r.direct = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, render::kScreenWidth, render::kScreenHeight, 0, 0, render::kScreenWidth,
                    render::kScreenHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

void BindScreen() {
  glBindFramebuffer(GL_FRAMEBUFFER, State().frameBuffer);
  glViewport(0, 0, render::kScreenWidth, render::kScreenHeight);
}

bool operator==(const Batch2D& a, const Batch2D& b) {
  return a.kind.texture == b.kind.texture && a.version == b.version && a.kind.blend == b.kind.blend &&
         a.kind.bilinear == b.kind.bilinear && a.vertices.size() == b.vertices.size() &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(render::Vertex2D)) == 0;
}

void DrawBatch(const render::Draw2D& kind, const std::vector<render::Vertex2D>& vertices) {
  Renderer& r = State();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  if (kind.blend) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  glUseProgram(r.program2D.id);
  BindTexture(kind.texture, kind.bilinear, false);
  glBindVertexArray(r.vao2D);
  glBindBuffer(GL_ARRAY_BUFFER, r.vbo2D);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(render::Vertex2D)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

void NoteWindowEvent() { State().repaintFrames = kRepaintFrames; }

void SendHeldFrame() {
  Renderer& r = State();
  if (!r.holding) return;
  r.holding = false;
  BindScreen();
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Batch2D& batch : r.heldFrame) DrawBatch(batch.kind, batch.vertices);
}

}  // namespace kit::gl

namespace kit::render {

bool Init() {
  gl::Renderer& r = gl::State();
  if (epoxy_gl_version() < 33) {
    std::fprintf(stderr, "veltrane: OpenGL 3.3 is needed, this system offers %d.%d\n", epoxy_gl_version() / 10,
                 epoxy_gl_version() % 10);
    return false;
  }
  r.program2D = gl::BuildProgram2D();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  r.windowBufferKept = gl::WindowBufferKept(window);
  r.direct = gl::WindowBufferFits(window, r.windowBufferKept);
  if (!r.program2D.id || (!r.direct && !gl::MakeFrameBuffer(r))) {
    std::fprintf(stderr, "veltrane: cannot set up drawing\n");
    Shutdown();
    return false;
  }
  gl::MakeSamplers(r);
  gl::Make2DBuffers(r);
  glGenVertexArrays(1, &r.vaoBillboard);
  glGenBuffers(1, &r.vboBillboard);
  glGenTextures(1, &r.white);
  glBindTexture(GL_TEXTURE_2D, r.white);
  const unsigned char white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::BindScreen();
  Clear();
  return true;
}

void Shutdown() {
  gl::Renderer& r = gl::State();
  r.batch.clear();
  r.batchKind = Draw2D{};
  r.textures.Clear();
  gl::DropMeshes();
  if (r.program2D.id) glDeleteProgram(r.program2D.id);
  for (const gl::Program3D& p : r.programs3D)
    if (p.id) glDeleteProgram(p.id);
  if (r.samplers[0][0]) glDeleteSamplers(4, &r.samplers[0][0]);
  const GLuint arrays[] = {r.vao2D, r.vaoBillboard};
  const GLuint buffers[] = {r.vbo2D, r.vboBillboard};
  glDeleteVertexArrays(2, arrays);
  glDeleteBuffers(2, buffers);
  glDeleteTextures(1, &r.white);
  glDeleteFramebuffers(1, &r.frameBuffer);
  const GLuint renderBuffers[] = {r.colourBuffer, r.depthBuffer};
  glDeleteRenderbuffers(2, renderBuffers);
  r = gl::Renderer{};
}

// A frame starts held: its clear and 2D draws are kept rather than sent, and a frame that repeats
// the last one exactly is left as it is already in the back buffer, so a still screen costs no
// drawing. Anything else drawn, or a read of the screen, sends the held part first.
void Clear() {
  gl::Renderer& r = gl::State();
  r.batch.clear();
  r.billboards.clear();
  r.heldFrame.clear();
  r.holding = true;
}

void Flush() {
  gl::FlushBillboards();
  gl::Renderer& r = gl::State();
  if (r.batch.empty()) return;
  if (r.holding) {
    const uint64_t version = r.batchKind.texture ? r.batchKind.texture->version : 0;
    r.heldFrame.push_back(gl::Batch2D{std::move(r.batchKind), version, std::move(r.batch)});
  } else {
    gl::DrawBatch(r.batchKind, r.batch);
  }
  r.batch.clear();
  r.batchKind = Draw2D{};
}

void Submit() {
  // A frame still held may yet turn out to repeat the last one, and then draws nothing.
  if (gl::State().holding) return;
  Flush();
  glFlush();
}

void DrawTriangles2D(const Draw2D& kind, const Vertex2D* vertices, int count) {
  gl::Renderer& r = gl::State();
  gl::FlushBillboards();
  if (!r.batch.empty() && !gl::SameKind(kind, r.batchKind)) Flush();
  r.batchKind = kind;
  r.batch.insert(r.batch.end(), vertices, vertices + count);
}

namespace {

// Scales the off-screen screen into the window: the bars too when whole, else only the picture.
void Letterbox(int width, int height, bool whole) {
  gl::Renderer& r = gl::State();
  // The largest 4:3 rectangle that fits, centred; black bars fill the rest.
  const int fitWidth = std::min(width, height * kScreenWidth / kScreenHeight);
  const int fitHeight = fitWidth * kScreenHeight / kScreenWidth;
  const int x = (width - fitWidth) / 2, y = (height - fitHeight) / 2;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (whole) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frameBuffer);
  const bool exact = fitWidth == kScreenWidth && fitHeight == kScreenHeight;
  glBlitFramebuffer(0, 0, kScreenWidth, kScreenHeight, x, y, x + fitWidth, y + fitHeight, GL_COLOR_BUFFER_BIT,
                    exact ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

void Present() {
  Flush();
  gl::Renderer& r = gl::State();
  const bool held = r.holding;
  const bool repeated = held && r.lastFrameShown && r.heldFrame == r.lastFrame;
  if (!repeated) gl::SendHeldFrame();
  r.lastFrameShown = held;
  if (held) r.lastFrame = std::move(r.heldFrame);
  r.heldFrame.clear();
  r.holding = false;
  int width = render::kScreenWidth, height = render::kScreenHeight;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(window, &width, &height);
  if (r.direct && (width != kScreenWidth || height != kScreenHeight)) gl::LeaveWindowBuffer(r);
  if (!r.direct) {
    // The window's back buffer still holds the picture as last scaled, bars and all, unless the
    // driver does not keep it over a swap, its size changed or the window was touched since.
    if (width != r.windowWidth || height != r.windowHeight) {
      r.windowWidth = width;
      r.windowHeight = height;
      r.repaintFrames = gl::kRepaintFrames;
    }
    const bool whole = !r.windowBufferKept || r.repaintFrames > 0;
    if (whole || !repeated) Letterbox(width, height, whole);
    if (r.repaintFrames > 0) --r.repaintFrames;
  }
  r.textures.Sweep();
  gl::BindScreen();
}

void ForgetFreedTextures() {
  gl::Renderer& r = gl::State();
  r.lastFrame.clear();
  r.lastFrameShown = false;
  r.textures.Sweep();
}

bool ReadBackBuffer(std::vector<uint8_t>& rgba) {
  Flush();
  gl::SendHeldFrame();
  gl::BindScreen();
  const size_t row = static_cast<size_t>(kScreenWidth) * 4;
  std::vector<uint8_t> flipped(row * kScreenHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // GL counts rows from the bottom.
  rgba.resize(flipped.size());
  for (int y = 0; y < kScreenHeight; ++y) {
    std::copy_n(flipped.begin() + static_cast<ptrdiff_t>(row * (kScreenHeight - 1 - y)), row,
                rgba.begin() + static_cast<ptrdiff_t>(row * y));
  }
  return true;
}

}  // namespace kit::render
