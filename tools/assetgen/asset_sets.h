// The parts of the sample asset set, each written under the game's folder.
#pragma once

#include <string>

namespace assetgen {

// Courses, skies, course maps, car bodies and tyres (Model/ and the maps in Graph/).
bool GenerateWorld(const std::string& root);
// Every other image (Graph/) and every sound (Sound/).
bool GenerateMedia(const std::string& root);

}  // namespace assetgen
