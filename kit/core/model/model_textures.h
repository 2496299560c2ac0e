// A model's textures: the pictures its materials name, found beside the model file inside its data
// folder, decoded on the loading thread once per file, and held within a budget per model.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "kit/core/base/paths.h"
#include "kit/core/model/mqo_loader.h"
#include "kit/core/seams/image_pixels.h"

namespace kit {

// What a model's textures may take together: each counts its decoded pixels, or its file's size
// when that is larger (a file that turns out to be no picture costs its reading). The sample cars
// and courses take 11 KB at most; where the game holds the most models, the car previews' seven
// bodies and four tyre files, textures at this bound would take 176 MB beside the game's own
// 125 MB.
constexpr size_t kModelTextureBudgetBytes = size_t{16} << 20;

// A file as the system knows it, whatever name led to it: device, inode, size and change time.
using TextureFileKey = std::tuple<dev_t, ino_t, off_t, int64_t>;

// Pixels that loaded models share, by file, so that the cars of a carousel that name one texture
// hold it once. An entry lives while some model holds its pixels.
using SharedTextures = std::map<TextureFileKey, std::weak_ptr<ImagePixels>>;

// The pixels for each of the materials, in order: null for a material without a texture, or one
// whose texture cannot be used (a line on the terminal for each such file or name) or goes past the
// budget (one line for all of those).
std::vector<std::shared_ptr<ImagePixels>> LoadModelTextures(const char* modelName, const AssetFile& modelFile,
                                                            const std::vector<mqo::Material>& materials,
                                                            SharedTextures& shared);

}  // namespace kit
