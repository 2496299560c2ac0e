#include "tools/assetgen/asset_sets.h"

namespace assetgen {

bool GenerateMedia(const std::string&) { return true; }

}  // namespace assetgen
