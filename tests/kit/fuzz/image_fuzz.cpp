// Feeds arbitrary bytes to the picture readers as an image file: through LoadGraph, with some
// handles freed while their decode is queued or running, and as the texture a model names. The
// first byte says how: bit 0 makes every chunk's checksum good again (so changes reach the
// decoder instead of the checksum test), bits 1 and 2 which of three loads to free at once. The
// rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "kit/core/image/image_budget.h"
#include "kit/core/image/images.h"
#include "kit/kit.h"
#include "tests/kit/fuzz/fuzz_folder.h"
#include "tests/kit/image_files.h"

namespace {

// Anything decoded is a picture within the budget that the renderer can take whole.
void CheckPixels(const std::shared_ptr<const kit::ImagePixels>& pixels) {
  if (!pixels) return;
  if (!kit::ImageSizeAllowed(pixels->width, pixels->height) ||
      pixels->rgba.size() != static_cast<size_t>(pixels->width) * static_cast<size_t>(pixels->height) * 4)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFreshFolder();
  const char model[] =
      "Metasequoia Document\nFormat Text Ver 1.0\nMaterial 1 {\n\t\"skin\" col(1 1 1 1) tex(\"picture.img\")\n}\n"
      "Object \"body\" {\n\tvertex 3 {\n\t\t0 0 0\n\t\t0 0 1\n\t\t1 0 1\n\t}\n\tface 1 {\n\t\t3 V(0 1 2) M(0)\n\t}\n}\nEof\n";
  fuzzing::WriteInput("model.mqo", reinterpret_cast<const uint8_t*>(model), sizeof model - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file(data + 1, data + size);
  if (data[0] & 1) ResealChunks(file);
  fuzzing::WriteInput("picture.img", file.data(), file.size());

  int graphs[3];
  for (int& graph : graphs) graph = LoadGraph("picture.img");
  DeleteGraph(graphs[(data[0] >> 1) % 3]);
  for (int graph : graphs) CheckPixels(kit::GetImagePixels(graph));

  const int model = MV1LoadModel("model.mqo");
  MV1SetTextureGraphHandle(model, 0, graphs[2], FALSE);
  MV1DrawModel(model);
  MV1DeleteModel(model);
  InitGraph();
  return 0;
}
