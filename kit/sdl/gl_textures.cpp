// Textures made from decoded images, found by the image they come from.
#include <vector>

#include "kit/sdl/gl_renderer.h"

namespace kit::gl {
namespace {

bool White(const ImagePixels& pixels) { return !pixels.alpha.empty(); }

// data: a white image's alpha alone, else its colour pixels.
bool AllOpaque(const std::vector<uint8_t>& data, bool white) {
  const size_t stride = white ? 1 : 4;
  for (size_t i = stride - 1; i < data.size(); i += stride)
    if (data[i] != 255) return false;
  return true;
}

// A white image goes up as its alpha alone, a quarter of the size, and reads back as white with
// that alpha.
void Upload(const ImagePixels& pixels, const std::vector<uint8_t>& data, bool fresh) {
  const bool white = White(pixels);
  const GLenum format = white ? GL_RED : GL_RGBA;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, white ? GL_R8 : GL_RGBA8, pixels.width, pixels.height, 0, format, GL_UNSIGNED_BYTE,
                 data.data());
    if (white) {
      const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width, pixels.height, format, GL_UNSIGNED_BYTE, data.data());
  }
}

}  // namespace

GLuint TextureCache::Get(const std::shared_ptr<ImagePixels>& pixels, bool* opaque) {
  Entry& entry = entries_[pixels.get()];
  // An expired owner means the address now holds a different image.
  if (entry.id && entry.owner.expired()) {
    glDeleteTextures(1, &entry.id);
    entry.id = 0;
  }
  const bool white = White(*pixels);
  if (!entry.id) {
    glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // From here the texture is a colour picture's only copy; a white image keeps its alpha, which
    // may change in place.
    const std::vector<uint8_t> rgba = pixels->TakeColourPixels();
    const std::vector<uint8_t>& data = white ? pixels->alpha : rgba;
    Upload(*pixels, data, true);
    entry.owner = pixels;
    entry.version = pixels->version;
    entry.opaque = AllOpaque(data, white);
  } else if (white && entry.version != pixels->version) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    Upload(*pixels, pixels->alpha, false);
    entry.version = pixels->version;
    entry.opaque = AllOpaque(pixels->alpha, true);
  }
  if (opaque) *opaque = entry.opaque;
  return entry.id;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Clear() {
  for (auto& entry : entries_) glDeleteTextures(1, &entry.second.id);
  entries_.clear();
}

bool BindTexture(const std::shared_ptr<ImagePixels>& pixels, bool bilinear, bool repeat) {
  Renderer& r = State();
  bool opaque = true;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pixels ? r.textures.Get(pixels, &opaque) : r.white);
  glBindSampler(0, r.samplers[bilinear ? 1 : 0][repeat ? 1 : 0]);
  return opaque;
}

}  // namespace kit::gl
