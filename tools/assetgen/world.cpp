#include "tools/assetgen/asset_sets.h"

namespace assetgen {

bool GenerateWorld(const std::string&) { return true; }

}  // namespace assetgen
