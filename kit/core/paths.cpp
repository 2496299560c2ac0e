/*
 * Turns an asset name into an existing file's path: backslashes become slashes, empty and "."
 * components are dropped, and each remaining component is looked up in the folder built so far,
 * with ASCII letters matched without case. ".." is appended without a lookup, and any unmatched
 * component gives "".
 */
#include "kit/core/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace kit {
namespace {

// Only ASCII A to Z fold; every other byte must match exactly.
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
  // An exact name that exists skips the scan; otherwise the first case-insensitive match in
  // readdir's order wins.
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

}  // namespace

std::string ResolveAssetPath(const std::string& name) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty()) return "";

  std::vector<std::string> parts;
  std::string dir;
  size_t start = 0;
  if (path[0] == '/') {
    dir = "/";
    start = 1;
  }
  // The <= makes one last pass after the final slash, so "a/" yields an empty part, which is then
  // skipped.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty()) return "";

  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string entry = parts[i] == ".." ? ".." : FindEntry(dir, parts[i]);
    if (entry.empty()) return "";
    dir += entry;
    if (i + 1 < parts.size()) dir += "/";
  }
  struct stat st;
  // A match that is a directory fails here, so "Graph/" alone returns "".
  if (stat(dir.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  return dir;
}

}  // namespace kit
