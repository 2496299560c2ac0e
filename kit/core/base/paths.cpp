#include "kit/core/base/paths.h"

#include "kit/kit_files.h"

#include <dirent.h>
#include <errno.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace kit {
namespace {

// A folder's entries by their names in lower case, the first of each in directory order.
using Listing = std::map<std::string, std::string>;

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string name) {
  for (char& c : name) c = FoldCase(c);
  return name;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

Listing ListFolder(const std::string& dir) {
  Listing listing;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return listing;
  while (dirent* e = readdir(d)) listing.emplace(Folded(e->d_name), e->d_name);
  closedir(d);
  return listing;
}

// The entry of dir that matches name, preferring an exact match. With listings, a folder is read
// once into them and answered from there after.
std::string FindEntry(const std::string& dir, const std::string& name, std::map<std::string, Listing>* listings) {
  if (Exists(dir + name)) return name;
  if (listings) {
    auto listing = listings->find(dir);
    if (listing == listings->end()) listing = listings->emplace(dir, ListFolder(dir)).first;
    const auto entry = listing->second.find(Folded(name));
    return entry == listing->second.end() ? "" : entry->second;
  }
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (SameName(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// The first byte of a two-byte Shift-JIS character, whose second byte may be a backslash.
bool ShiftJisLead(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}

// A name split into its components, with backslashes as separators; absolute says it began at /.
// A name that is not UTF-8 is taken for Shift-JIS, as the game's own tools write names, so that
// a character such as 0x95 0x5C stays whole.
std::vector<std::string> SplitName(const std::string& name, bool* absolute) {
  std::string path = name;
  const bool shiftJis = !IsUtf8(path);
  for (size_t i = 0; i < path.size(); ++i) {
    if (shiftJis && ShiftJisLead(path[i])) ++i;
    else if (path[i] == '\\') path[i] = '/';
  }
  *absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

// The component in UTF-8 when it is Shift-JIS (Windows' code page 932), else "".
std::string Utf8FromShiftJis(const std::string& part) {
  const iconv_t convert = iconv_open("UTF-8", "CP932");
  if (convert == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(part.size() * 3, '\0');  // a one-byte half-width kana takes three in UTF-8
  char* in = const_cast<char*>(part.data());
  size_t inLeft = part.size();
  char* at = out.data();
  size_t outLeft = out.size();
  const bool done = iconv(convert, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv_close(convert);
  out.resize(out.size() - outLeft);
  return done ? out : "";
}

// The ways the components may be spelt on disk: as written and, when some are not UTF-8, with
// those read as Shift-JIS and written in UTF-8, as a copy of the game's files made on another
// system names them.
std::vector<std::vector<std::string>> DiskSpellings(const std::vector<std::string>& parts) {
  std::vector<std::vector<std::string>> spellings = {parts};
  std::vector<std::string> utf8 = parts;
  for (std::string& part : utf8) {
    if (IsUtf8(part)) continue;
    part = Utf8FromShiftJis(part);
    if (part.empty()) return spellings;
  }
  if (utf8 != parts) spellings.push_back(utf8);
  return spellings;
}

// The path of the entry the components denote below dir ("" for the working directory, else
// ending in '/'), whatever its kind, or "" when one of them is not there.
std::string FindBelow(std::string dir, const std::vector<std::string>& parts,
                      std::map<std::string, Listing>* listings) {
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string entry = parts[i] == ".." ? ".." : FindEntry(dir, parts[i], listings);
    if (entry.empty()) return "";
    dir += entry;
    if (i + 1 < parts.size()) dir += "/";
  }
  return dir;
}

// What a name denotes of the wanted kind (S_IFREG or S_IFDIR): its path, or "" with whether an
// entry of that name is there but is something else (a FIFO, a device, a folder where a file is
// wanted, links that go round in a circle). A link that leads to nothing is no entry.
struct Lookup {
  std::string path;
  bool otherKind = false;
};

// The first of the components' spellings on disk below dir that is there and of the wanted kind.
Lookup ResolveBelow(const std::string& dir, const std::vector<std::string>& parts, mode_t kind,
                    std::map<std::string, Listing>* listings = nullptr) {
  Lookup found;
  for (const std::vector<std::string>& spelling : DiskSpellings(parts)) {
    const std::string path = FindBelow(dir, spelling, listings);
    if (path.empty()) continue;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      found.otherKind = found.otherKind || errno == ELOOP;
      continue;
    }
    if ((st.st_mode & S_IFMT) == kind) {
      found.path = path;
      return found;
    }
    found.otherKind = true;
  }
  return found;
}

// As ResolveBelow, from the folder the name is found in, which goes to *base: "/" for a name from
// the root, else the working directory ("") and then the executable's folder when it is known.
Lookup Resolve(const std::string& name, mode_t kind, std::string* base = nullptr) {
  Lookup found;
  bool absolute = false;
  const std::vector<std::string> parts = SplitName(name, &absolute);
  if (parts.empty()) return found;
  std::vector<std::string> folders = {absolute ? "/" : ""};
  if (!absolute && !ExecutableFolder().empty()) folders.push_back(ExecutableFolder());
  for (const std::string& folder : folders) {
    const Lookup here = ResolveBelow(folder, parts, kind);
    found.otherKind = found.otherKind || here.otherKind;
    if (here.path.empty()) continue;
    found.path = here.path;
    if (base) *base = folder;
    return found;
  }
  return found;
}

// The absolute path without links or "." and ".." of an existing path ("" for the working
// directory), or "" when there is none.
std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&free)> real(realpath(path.empty() ? "." : path.c_str(), nullptr), &free);
  return real ? std::string(real.get()) : std::string();
}

// A folder path, not empty, with its trailing '/'.
std::string AsFolder(const std::string& path) { return path.back() == '/' ? path : path + "/"; }

bool Below(const std::string& path, const std::string& folder) { return path.compare(0, folder.size(), folder) == 0; }

}  // namespace

std::string ResolveAssetPath(const std::string& name) { return Resolve(name, S_IFREG).path; }

std::string ResolveAssetFolder(const std::string& name) { return Resolve(name, S_IFDIR).path; }

std::string ExecutableFolder() {
  // The executable does not move while it runs, so one look at the link serves every lookup.
  static const std::string folder = [] {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return std::string();
    const std::string path(buffer.data(), static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
  }();
  return folder;
}

AssetFile FindAssetFile(const std::string& name) {
  std::string base;
  const std::string path = Resolve(name, S_IFREG, &base).path;
  if (path.empty()) return {};
  // A name that stays inside the folder it was looked for in keeps its folders as written there.
  bool absolute = false;
  std::vector<std::string> folder = SplitName(path.substr(base.size()), &absolute);
  folder.pop_back();
  bool climbs = base == "/";
  std::string below;
  for (const std::string& part : folder) {
    if (part != "..") below += part + "/";
    else if (below.empty()) climbs = true;
    else below.erase(below.find_last_of('/', below.size() - 2) + 1);
  }
  const std::string root = climbs ? "" : RealPath(base);
  if (!root.empty()) return {path, AsFolder(root), below};
  const std::string real = RealPath(path.substr(0, path.find_last_of('/') + 1));
  if (real.empty()) return {};
  const std::string realFolder = AsFolder(real);
  const size_t split = realFolder.find_last_of('/', realFolder.size() - 2) + 1;
  return {path, realFolder.substr(0, split), realFolder.substr(split)};
}

AssetNeighbours::AssetNeighbours(const AssetFile& asset) : root_(asset.root) {
  bool absolute = false;
  folder_ = SplitName(asset.folder, &absolute);
}

const AssetNeighbours::Found& AssetNeighbours::Find(const std::string& name) {
  std::string refusal;
  std::vector<std::string> parts = folder_;
  if (name.size() > kMaxNameBytes) {
    refusal = "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  } else if (name.find('\0') != std::string::npos) {
    refusal = "not a file name";
  } else {
    bool absolute = false;
    const std::vector<std::string> written = SplitName(name, &absolute);
    const bool drive = !written.empty() && written[0].size() >= 2 && written[0][1] == ':';
    if (absolute || drive) refusal = "an absolute name";
    for (size_t i = 0; i < written.size() && refusal.empty(); ++i) {
      if (written[i] != "..") {
        parts.push_back(written[i]);
      } else if (parts.empty()) {
        refusal = "the name leads out of the data folder";
      } else {
        parts.pop_back();
      }
    }
  }
  // Refusals are kept apart by the name as written; no path below root starts with a NUL.
  if (!refusal.empty()) return found_.emplace(std::string(1, '\0') + name, Found{"", refusal}).first->second;
  std::string below;
  for (const std::string& part : parts) below += "/" + part;
  auto it = found_.find(below);
  if (it == found_.end()) it = found_.emplace(below, Look(parts)).first;
  return it->second;
}

AssetNeighbours::Found AssetNeighbours::Look(const std::vector<std::string>& parts) {
  const std::string path = root_.empty() || parts.empty() ? "" : ResolveBelow(root_, parts, S_IFREG, &listings_).path;
  const std::string real = path.empty() ? "" : RealPath(path);
  if (real.empty()) return {"", "no such file"};
  // The data folder the name goes through may itself be a link (a folder shared with another
  // copy of the game); below it, links must stay inside it.
  const std::string dataFolder = parts.size() == 1 ? root_ : RealPath(path.substr(0, path.find('/', root_.size())));
  if (dataFolder.empty() || !Below(real, AsFolder(dataFolder)))
    return {"", "the name leads out of the data folder through a link"};
  return {real, ""};
}

}  // namespace kit

int CheckAssetFolder(const char* folderName) {
  return folderName && !kit::ResolveAssetFolder(folderName).empty() ? 1 : 0;
}

int CheckAssetFile(const char* fileName) {
  if (!fileName) return 0;
  const kit::Lookup found = kit::Resolve(fileName, S_IFREG);
  if (!found.path.empty()) return 1;
  return found.otherKind ? -1 : 0;
}
