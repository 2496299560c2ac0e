// Asset names as the game writes them ("Graph\0White.png") to files on disk: backslashes are
// separators and each component is matched without regard to ASCII letter case.
#pragma once

#include <string>

namespace kit {

// The existing file the name denotes (relative names from the working directory), or "" when none.
std::string ResolveAssetPath(const std::string& name);

}  // namespace kit
