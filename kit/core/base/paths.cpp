#include "kit/core/base/paths.h"

#include "kit/kit_files.h"

#include <dirent.h>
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

// The existing path the components denote below base ("" for the working directory, else ending
// in '/'), when it is of the wanted kind (S_IFREG or S_IFDIR), else "".
std::string ResolveBelow(std::string dir, const std::vector<std::string>& parts, mode_t kind) {
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string entry = parts[i] == ".." ? ".." : FindEntry(dir, parts[i]);
    if (entry.empty()) return "";
    dir += entry;
    if (i + 1 < parts.size()) dir += "/";
  }
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != kind) return "";
  return dir;
}

std::string Resolve(const std::string& name, mode_t kind) {
  bool absolute = false;
  const std::vector<std::string> parts = SplitName(name, &absolute);
  if (parts.empty()) return "";
  if (absolute) return ResolveBelow("/", parts, kind);
  const std::string here = ResolveBelow("", parts, kind);
  if (!here.empty()) return here;
  const std::string exeFolder = ExecutableFolder();
  return exeFolder.empty() ? "" : ResolveBelow(exeFolder, parts, kind);
}

}  // namespace

std::string ResolveAssetPath(const std::string& name) { return Resolve(name, S_IFREG); }

std::string ResolveAssetFolder(const std::string& name) { return Resolve(name, S_IFDIR); }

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
  return fileName && !kit::ResolveAssetPath(fileName).empty() ? 1 : 0;
}
