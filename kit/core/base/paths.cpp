#include "kit/core/base/paths.h"

#include "kit/kit_files.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kit {
namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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

// The entry of dir that matches name, preferring an exact match.
std::string FindEntry(const std::string& dir, const std::string& name) {
  if (Exists(dir + name)) return name;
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

// A name split into its components, with backslashes as separators; absolute says it began at /.
std::vector<std::string> SplitName(const std::string& name, bool* absolute) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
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

// The path of the entry the components denote below dir ("" for the working directory, else
// ending in '/'), whatever its kind, or "" when one of them is not there.
std::string FindBelow(std::string dir, const std::vector<std::string>& parts) {
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string entry = parts[i] == ".." ? ".." : FindEntry(dir, parts[i]);
    if (entry.empty()) return "";
    dir += entry;
    if (i + 1 < parts.size()) dir += "/";
  }
  return dir;
}

// The folders a name is looked for in, in order: the root for an absolute name, else the working
// directory ("") and then the executable's folder when it is known.
std::vector<std::string> BaseFolders(bool absolute) {
  if (absolute) return {"/"};
  std::vector<std::string> bases = {""};
  if (!ExecutableFolder().empty()) bases.push_back(ExecutableFolder());
  return bases;
}

// What a name denotes of the wanted kind (S_IFREG or S_IFDIR): its path, or "" with whether an
// entry of that name is there but is something else (a FIFO, a device, a folder where a file is
// wanted, links that go round in a circle). A link that leads to nothing is no entry.
struct Lookup {
  std::string path;
  bool otherKind = false;
};

Lookup Resolve(const std::string& name, mode_t kind) {
  Lookup found;
  bool absolute = false;
  const std::vector<std::string> parts = SplitName(name, &absolute);
  if (parts.empty()) return found;
  for (const std::string& base : BaseFolders(absolute)) {
    const std::string path = FindBelow(base, parts);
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
