/*
 * Runs the car, image and sound writers in turn; each still runs after an earlier one fails.
 */
#include "tools/assetgen/asset_sets.h"
#include "tools/assetgen/media_parts.h"

namespace assetgen {

bool GenerateMedia(const std::string& root) {
  const bool cars = GenerateCars(root);
  const bool images = GenerateImages(root);
  const bool sounds = GenerateSounds(root);
  return cars && images && sounds;
}

}  // namespace assetgen
