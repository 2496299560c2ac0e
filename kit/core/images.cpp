// Image handles: decoded pixels shared with the model textures made from them.
#include <cstdio>

#include "kit/core/call_log.h"
#include "kit/core/graphics_internal.h"
#include "kit/core/handles.h"
#include "kit/core/image.h"
#include "kit/core/memory.h"
#include "kit/core/paths.h"
#include "kit/kit_graphics.h"

namespace kit {
namespace {

// One LoadGraph handle's record; the pixels are shared, so a pointer from GetImagePixels keeps
// them alive after the handle is deleted.
struct Image {
  std::shared_ptr<const ImagePixels> pixels;
};

// Function-local static made at first use; FreeAllImages empties it.
HandleTable<Image>& Images() {
  static HandleTable<Image> images;
  return images;
}

}  // namespace

std::shared_ptr<const ImagePixels> GetImagePixels(int graphHandle) {
  const Image* image = Images().Find(graphHandle);
  return image ? image->pixels : nullptr;
}

void FreeAllImages() { Images().Clear(); }

}  // namespace kit

int LoadGraph(const char* fileName, int notUse3DFlag) {
  const std::string name = fileName ? fileName : "";
  const std::string path = kit::ResolveAssetPath(name);
  // An empty path means the name did not resolve, and the read is skipped; otherwise the file is
  // decoded here, on the calling thread.
  std::shared_ptr<const kit::ImagePixels> pixels = path.empty() ? nullptr : kit::DecodeImageFile(path);
  // -1 stays the handle for either failure, and it is what gets logged.
  int handle = -1;
  if (pixels) {
    handle = kit::Images().Add(std::make_unique<kit::Image>(kit::Image{std::move(pixels)}));
  } else {
    std::fprintf(stderr, "veltrane: cannot load image \"%s\"%s\n", name.c_str(),
                 path.empty() ? " (no such file)" : " (not a readable PNG or JPEG)");
  }
  kit::LogCall("LoadGraph", handle, {notUse3DFlag}, {}, 0, name.c_str());
  return handle;
}

int DeleteGraph(int graphHandle, int) {
  kit::LogCall("DeleteGraph", graphHandle);
  return kit::Images().Remove(graphHandle) ? 0 : -1;
}

int InitGraph(int) {
  kit::LogCall("InitGraph");
  // Images are freed before the trim, so their released pixel blocks can be handed back.
  kit::FreeAllImages();
  kit::ReturnFreedMemory();
  return 0;
}
