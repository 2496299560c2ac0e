// Image handles: decoded pixels shared with the model textures made from them. LoadGraph reads the
// file and checks its structure at once, so a missing, oversized or cut-short file, or a picture
// beyond the budget, still gives -1 there; the pixels are decoded in the background and everything
// that needs them waits for that image alone.
// Freeing an image drops its decode if none has started and otherwise waits for it, so no decode
// outlives its image and InitGraph hands back memory no decode will still take.
#include <cstdio>

#include "kit/core/base/call_log.h"
#include "kit/core/base/handles.h"
#include "kit/core/base/load_guard.h"
#include "kit/core/base/memory.h"
#include "kit/core/base/paths.h"
#include "kit/core/image/image_check.h"
#include "kit/core/image/image_decode.h"
#include "kit/core/image/image_workers.h"
#include "kit/core/image/images.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/render.h"
#include "kit/kit_graphics.h"

namespace kit {
namespace {

struct Image {
  Image(std::string name, std::vector<uint8_t> bytes) : pixels(std::move(name), std::move(bytes)) {}
  PendingImage pixels;
};

// The image module's handles. Made at first use and kept for the process; emptied by InitGraph and
// DxLib_End (StopImages).
HandleTable<Image>& Images() {
  static HandleTable<Image> images;
  return images;
}

}  // namespace

std::shared_ptr<ImagePixels> GetImagePixels(int graphHandle) {
  Image* image = Images().Find(graphHandle);
  return image ? image->pixels.Pixels() : nullptr;
}

std::shared_ptr<ImagePixels> DecodeImageFile(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadImageFile(path, &bytes, error)) return nullptr;
  std::shared_ptr<ImagePixels> pixels = DecodeImageBytes(bytes);
  if (!pixels) *error = "corrupt image data";
  return pixels;
}

void StopImages() {
  Images().Clear();
  StopImageWorkers();
}

}  // namespace kit

int LoadGraph(const char* fileName, int notUse3DFlag) {
  const std::string name = fileName ? fileName : "";
  const int handle = kit::GuardLoad("image", name, -1, [&] {
    const std::string path = kit::ResolveAssetPath(name);
    std::vector<uint8_t> bytes;
    std::string error = "no such file";
    if (path.empty() || !kit::ReadImageFile(path, &bytes, &error)) {
      std::fprintf(stderr, "veltrane: cannot load image \"%s\" (%s)\n", name.c_str(), error.c_str());
      return -1;
    }
    // Damage the structure check cannot see (inside the compressed pixels) shows only when
    // decoding: the handle then stays valid but draws nothing, like an unknown one, and the
    // decoder's side prints the one line.
    return kit::Images().Add(std::make_unique<kit::Image>(name, std::move(bytes)));
  });
  kit::LogCall("LoadGraph", handle, {notUse3DFlag}, {}, 0, name.c_str());
  return handle;
}

int DeleteGraph(int graphHandle, int) {
  kit::LogCall("DeleteGraph", graphHandle);
  return kit::Images().Remove(graphHandle) ? 0 : -1;
}

int InitGraph(int) {
  kit::LogCall("InitGraph");
  kit::Images().Clear();
  if (kit::KitStarted()) kit::render::ForgetFreedTextures();
  kit::ReturnFreedMemoryLater();
  return 0;
}
