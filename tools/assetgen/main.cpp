// Writes the complete sample asset set (Model/, Graph/, Sound/) into the folder given.
#include <cstdio>
#include <string>

#include "tools/assetgen/asset_sets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen <folder>\n");
    return 2;
  }
  const std::string root = argv[1];
  const bool world = assetgen::GenerateWorld(root);
  const bool media = assetgen::GenerateMedia(root);
  return world && media ? 0 : 1;
}
