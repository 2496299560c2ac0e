// Asset names as the game writes them ("Graph\0White.png") to files on disk: backslashes are
// separators and each component is matched without regard to ASCII letter case. A relative name
// is looked for in the working directory first and then beside the program's executable, so the
// game runs from any folder while a folder of its own data still wins. A name that is not UTF-8
// is read as Shift-JIS, as Windows tools write names: its two-byte characters stay whole (a
// second byte may be a backslash), and a file named in UTF-8 answers it where none has its bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kit {

// The existing file the name denotes, or "" when none.
std::string ResolveAssetPath(const std::string& name);

// The existing directory a relative folder name denotes, by the same rules, or "" when none.
std::string ResolveAssetFolder(const std::string& name);

// The directory that holds the running executable, with a trailing '/', or "" when unknown.
std::string ExecutableFolder();

// An asset file with the data folder it belongs to: the folder its name was looked for in (the
// working directory or the executable's folder) when the file lies inside it, otherwise the
// folder above the file's own, as a model in Model\ has Graph\ beside it.
struct AssetFile {
  std::string path;    // as ResolveAssetPath finds it; "" when none
  std::string root;    // the data folder, absolute and free of links, ending in '/'
  std::string folder;  // the file's folder below root, free of links, "" or ending in '/'
};
AssetFile FindAssetFile(const std::string& name);

// Files that an asset names inside itself (a model's textures): relative to the asset's folder,
// found by the same rules of separators and letter case, and only inside its data folder. Names
// from the file system's root, names longer than a Windows path and names that lead out of the
// data folder through ".." are refused before anything is looked up; a name that leads out
// through a symbolic link is refused once found. One object serves one asset's names: spellings
// that differ only in separators, "." and ".." are looked up once, and each folder is listed at
// most once for names in another letter case, so however many names a file gives, each costs a
// few lookups.
class AssetNeighbours {
 public:
  struct Found {
    std::string path;   // absolute and free of links; "" when refused or missing
    std::string error;  // why there is no path
  };
  // The longest name taken, in bytes.
  static constexpr size_t kMaxNameBytes = 260;

  explicit AssetNeighbours(const AssetFile& asset);
  // The record for the name, the same one for each spelling of it; it lives as long as this
  // object.
  const Found& Find(const std::string& name);

 private:
  Found Look(const std::vector<std::string>& parts);

  std::string root_;
  std::vector<std::string> folder_;
  std::map<std::string, Found> found_;  // by the path below root, or by a refused name as written
  // Each folder's entries by their names in lower case, listed at its first case-blind lookup.
  std::map<std::string, std::map<std::string, std::string>> listings_;
};

}  // namespace kit
