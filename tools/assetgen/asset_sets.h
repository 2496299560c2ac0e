// The parts of the sample asset set, each written under the game's folder.
#pragma once

#include <string>

namespace assetgen {

// Courses, skies and course maps (their models in Model/, the maps in Graph/).
bool GenerateWorld(const std::string& root);
// Car bodies and tyres (Model/), every other image (Graph/) and every sound (Sound/).
bool GenerateMedia(const std::string& root);

}  // namespace assetgen
