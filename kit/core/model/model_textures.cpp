/*
 * Loads the pictures a model's materials name, once per name and once per file, within a byte
 * budget per model. LoadModelTextures first drops shared entries whose pixels no model still
 * holds, then asks one TextureLoader for each textured material in order. The loader turns a name
 * into a file through AssetNeighbours, keys that file by device, inode, size and change time, and
 * reuses pixels another model already holds before it decodes anything. Once the budget is full,
 * every later file counts as past it, and the caller prints one line giving how many materials
 * were left untextured.
 */
#include "kit/core/model/model_textures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/core/image/images.h"

namespace kit {
namespace {

// One model's textures, loaded material by material. Every name and every file is looked at
// once; the first texture that would go past the budget fills it, and no file is read after. A
// file that turns out to be no picture still costs its size, its reading.
class TextureLoader {
 public:
  TextureLoader(const char* modelName, const AssetFile& modelFile, SharedTextures& shared)
      : modelName_(modelName), names_(modelFile), shared_(shared) {}

  std::shared_ptr<ImagePixels> Texture(const std::string& name) {
    const AssetNeighbours::Found& found = names_.Find(name);
    auto it = byName_.find(&found);
    // Keyed by the Found record's address, so names that lead to the same record share one result
    // and one line on the terminal.
    if (it == byName_.end()) it = byName_.emplace(&found, FromName(name, found)).first;
    // Counts materials, not files: two materials naming one texture that is past the budget add 2.
    if (it->second.pastBudget) ++leftOut_;
    return it->second.pixels;
  }
  int LeftOut() const { return leftOut_; }

 private:
  struct Result {
    std::shared_ptr<ImagePixels> pixels;
    bool pastBudget = false;
  };

  Result FromName(const std::string& name, const AssetNeighbours::Found& found) {
    struct stat st;
    if (found.path.empty() || stat(found.path.c_str(), &st) != 0) {
      Refuse(name, found.path.empty() ? found.error : "no such file");
      return {};
    }
    // The change time in nanoseconds is part of the key, so a file changed since an earlier load
    // is a new key and is decoded again.
    const int64_t changed = int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    const TextureFileKey key{st.st_dev, st.st_ino, st.st_size, changed};
    auto it = byFile_.find(key);
    // Two names that reach the same file share this result, so that file is charged to the budget
    // once.
    if (it == byFile_.end()) it = byFile_.emplace(key, FromFile(name, found.path, key)).first;
    return it->second;
  }

  Result FromFile(const std::string& name, const std::string& path, const TextureFileKey& key) {
    // Once PastBudget has set used_ to the whole budget, no later file is looked up or decoded.
    if (used_ == kModelTextureBudgetBytes) return PastBudget();
    const size_t fileBytes = static_cast<size_t>(std::get<2>(key));
    const auto sharedEntry = shared_.find(key);
    // lock() gives null once every model that held these pixels has let them go, and the file is
    // then decoded again.
    std::shared_ptr<ImagePixels> pixels = sharedEntry == shared_.end() ? nullptr : sharedEntry->second.lock();
    if (!pixels) {
      std::string error;
      pixels = DecodeImageFile(path, &error);
      if (!pixels) {
        // A file that fails to decode still costs its size, capped at what is left: with 15 MB
        // used, a 3 MB bad file brings used_ to exactly 16 MB.
        used_ += std::min(fileBytes, kModelTextureBudgetBytes - used_);
        Refuse(name, error);
        return {};
      }
    }
    // The larger of the file size and four bytes per pixel: a 256 x 256 picture in a 40 KB file
    // costs 262144 bytes. Pixels found in shared are charged too, to each model that uses them.
    const size_t cost = std::max(fileBytes, size_t{4} * static_cast<size_t>(pixels->width) * pixels->height);
    // Compared against what is left, since used_ never exceeds the budget; past it, PastBudget
    // fills the budget.
    if (cost > kModelTextureBudgetBytes - used_) return PastBudget();
    used_ += cost;
    // Recorded, or refreshed after a re-decode, so the next model that names this file reuses
    // these pixels.
    shared_[key] = pixels;
    return {pixels, false};
  }

  // Past the budget, the budget is full: no picture is decoded only to be dropped.
  Result PastBudget() {
    used_ = kModelTextureBudgetBytes;
    return {nullptr, true};
  }

  void Refuse(const std::string& name, const std::string& reason) const {
    std::fprintf(stderr, "veltrane: model \"%s\": cannot load texture \"%s\" (%s)\n", modelName_, name.c_str(),
                 reason.c_str());
  }

  const char* modelName_;
  AssetNeighbours names_;
  SharedTextures& shared_;
  std::map<const AssetNeighbours::Found*, Result> byName_;
  std::map<TextureFileKey, Result> byFile_;
  size_t used_ = 0;
  int leftOut_ = 0;  // materials
};

}  // namespace

std::vector<std::shared_ptr<ImagePixels>> LoadModelTextures(const char* modelName, const AssetFile& modelFile,
                                                            const std::vector<mqo::Material>& materials,
                                                            SharedTextures& shared) {
  // Erases the entries whose pixels every model has freed; they would only make lock() give null.
  for (auto it = shared.begin(); it != shared.end();) it = it->second.expired() ? shared.erase(it) : std::next(it);
  TextureLoader loader(modelName, modelFile, shared);
  std::vector<std::shared_ptr<ImagePixels>> textures;
  textures.reserve(materials.size());
  // A material without a texture gets null without reaching the loader, so it costs no budget.
  for (const mqo::Material& m : materials) textures.push_back(m.texture.empty() ? nullptr : loader.Texture(m.texture));
  if (loader.LeftOut() > 0) {
    std::fprintf(stderr,
                 "veltrane: model \"%s\": %d materials drawn untextured (their textures go past the %zu MB a "
                 "model's textures may take)\n",
                 modelName, loader.LeftOut(), kModelTextureBudgetBytes >> 20);
  }
  return textures;
}

}  // namespace kit
