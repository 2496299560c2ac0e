// Asset names as the game writes them ("Graph\0White.png") to files on disk: backslashes are
// separators and each component is matched without regard to ASCII letter case. A relative name
// is looked for in the working directory first and then beside the program's executable, so the
// game runs from any folder while a folder of its own data still wins.
#pragma once

#include <string>

namespace kit {

// The existing file the name denotes, or "" when none.
std::string ResolveAssetPath(const std::string& name);

// The existing directory a relative folder name denotes, by the same rules, or "" when none.
std::string ResolveAssetFolder(const std::string& name);

// The directory that holds the running executable, with a trailing '/', or "" when unknown.
std::string ExecutableFolder();

}  // namespace kit
