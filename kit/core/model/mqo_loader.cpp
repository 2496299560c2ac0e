#include "kit/core/model/mqo_loader.h"

#include <charconv>
#include <cmath>

namespace kit::mqo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The document line by line, each trimmed of blanks at both ends.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Tokens of one line: words, numbers, quoted strings and single characters.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}

  bool AtEnd() {
    SkipBlanks();
    return p_ >= s_.size();
  }
  bool Take(char c) {
    SkipBlanks();
    if (p_ >= s_.size() || s_[p_] != c) return false;
    ++p_;
    return true;
  }
  bool Word(std::string_view& word) {
    SkipBlanks();
    const size_t begin = p_;
    while (p_ < s_.size() && IsWordChar(s_[p_])) ++p_;
    word = s_.substr(begin, p_ - begin);
    return p_ > begin;
  }
  bool Int(int& value) {
    SkipBlanks();
    const auto r = std::from_chars(s_.data() + p_, s_.data() + s_.size(), value);
    if (r.ec != std::errc()) return false;
    p_ = static_cast<size_t>(r.ptr - s_.data());
    return true;
  }
  bool Float(float& value) {
    SkipBlanks();
    const auto r = std::from_chars(s_.data() + p_, s_.data() + s_.size(), value);
    if (r.ec != std::errc() || !std::isfinite(value)) return false;
    p_ = static_cast<size_t>(r.ptr - s_.data());
    return true;
  }
  bool Quoted(std::string& out) {
    if (!Take('"')) return false;
    const size_t end = s_.find('"', p_);
    if (end == std::string_view::npos) return false;
    out.assign(s_.substr(p_, end - p_));
    p_ = end + 1;
    return true;
  }
  // "(...)" up to the closing parenthesis outside quotes; the inside goes to args.
  bool Parenthesised(std::string_view& args) {
    if (!Take('(')) return false;
    bool quoted = false;
    for (size_t i = p_; i < s_.size(); ++i) {
      if (s_[i] == '"') quoted = !quoted;
      if (s_[i] == ')' && !quoted) {
        args = s_.substr(p_, i - p_);
        p_ = i + 1;
        return true;
      }
    }
    return false;
  }

 private:
  static bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  void SkipBlanks() {
    while (p_ < s_.size() && IsBlank(s_[p_])) ++p_;
  }

  std::string_view s_;
  size_t p_ = 0;
};

// The next attribute "name(args)" of a material or face line.
bool NextAttribute(Cursor& c, std::string_view& name, std::string_view& args) {
  return c.Word(name) && c.Parenthesised(args);
}

bool Floats(std::string_view args, float* out, int count) {
  Cursor c(args);
  for (int i = 0; i < count; ++i)
    if (!c.Float(out[i])) return false;
  return c.AtEnd();
}

bool Ints(std::string_view args, int* out, int count) {
  Cursor c(args);
  for (int i = 0; i < count; ++i)
    if (!c.Int(out[i])) return false;
  return c.AtEnd();
}

// Braces outside quotes: +1 per '{', -1 per '}'.
int BraceBalance(std::string_view line) {
  int balance = 0;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    if (ch == '{') ++balance;
    if (ch == '}') --balance;
  }
  return balance;
}

// Skips the rest of a chunk whose opening line has just been read.
bool SkipChunk(LineReader& lines) {
  int depth = 1;
  std::string_view line;
  while (lines.Next(line)) {
    depth += BraceBalance(line);
    if (depth <= 0) return depth == 0;
  }
  return false;
}

// "N {" after a chunk's keyword.
bool ChunkCount(Cursor& c, int& count) { return c.Int(count) && count >= 0 && c.Take('{') && c.AtEnd(); }

// Reads the entries of a counted chunk up to its "}", one per line; the count must be exact.
template <typename ReadEntry>
bool CountedChunk(LineReader& lines, int count, ReadEntry readEntry) {
  int read = 0;
  std::string_view line;
  while (lines.Next(line)) {
    if (line == "}") return read == count;
    if (line.empty()) continue;
    if (read == count || !readEntry(line)) return false;
    ++read;
  }
  return false;
}

bool ReadMaterial(std::string_view line, Material& m) {
  Cursor c(line);
  if (!c.Quoted(m.name)) return false;
  std::string_view name, args;
  while (!c.AtEnd()) {
    if (!NextAttribute(c, name, args)) return false;
    bool ok = true;
    if (name == "col") ok = Floats(args, m.colour, 4);
    else if (name == "dif") ok = Floats(args, &m.diffuse, 1);
    else if (name == "amb") ok = Floats(args, &m.ambient, 1);
    else if (name == "emi") ok = Floats(args, &m.emissive, 1);
    else if (name == "spc") ok = Floats(args, &m.specular, 1);
    else if (name == "power") ok = Floats(args, &m.power, 1);
    else if (name == "tex") {
      Cursor a(args);
      ok = a.Quoted(m.texture) && a.AtEnd();
    }
    if (!ok) return false;
  }
  return true;
}

// The triangles a face of this many corners adds: 3- and 4-corner faces are split into
// triangles, other faces are skipped.
int TrianglesOfFace(int corners) { return corners == 3 || corners == 4 ? corners - 2 : 0; }

// The triangles the face lines of a chunk ask for, read ahead of the chunk itself so that the
// bound is checked and the list sized before any of them is stored; the count stops once it passes
// `room`. Lines that are not faces count nothing here: reading the chunk refuses them.
size_t TrianglesAhead(LineReader lines, size_t room) {
  size_t triangles = 0;
  std::string_view line;
  while (triangles <= room && lines.Next(line) && line != "}") {
    Cursor c(line);
    int corners = 0;
    if (c.Int(corners)) triangles += static_cast<size_t>(TrianglesOfFace(corners));
  }
  return triangles;
}

// One face line; 3- and 4-corner faces add triangles, other faces are skipped.
bool ReadFace(std::string_view line, std::vector<Triangle>& triangles) {
  Cursor c(line);
  int corners = 0;
  if (!c.Int(corners) || corners < 1) return false;
  if (TrianglesOfFace(corners) == 0) return true;
  int v[4] = {};
  int material = -1;
  float uv[8] = {};
  bool hasVertices = false;
  std::string_view name, args;
  while (!c.AtEnd()) {
    if (!NextAttribute(c, name, args)) return false;
    bool ok = true;
    if (name == "V") ok = hasVertices = Ints(args, v, corners);
    else if (name == "M") ok = Ints(args, &material, 1);
    else if (name == "UV") ok = Floats(args, uv, corners * 2);
    if (!ok) return false;
  }
  if (!hasVertices) return false;
  const int fan[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (int t = 0; t < corners - 2; ++t) {
    Triangle tri;
    tri.material = material;
    for (int k = 0; k < 3; ++k) {
      tri.v[k] = v[fan[t][k]];
      tri.uv[k * 2] = uv[fan[t][k] * 2];
      tri.uv[k * 2 + 1] = uv[fan[t][k] * 2 + 1];
    }
    triangles.push_back(tri);
  }
  return true;
}

bool ReadVertex(std::string_view line, std::vector<VECTOR>& vertices) {
  float p[3];
  if (!Floats(line, p, 3)) return false;
  vertices.push_back(VECTOR{p[0], p[1], p[2]});
  return true;
}

// What a document may still add before it passes one of the bounds.
struct Room {
  size_t materials = kMaxMaterials;
  size_t objects = kMaxObjects;
  size_t vertices = kMaxVertices;
  size_t triangles = kMaxTriangles;
  size_t meshes = kMaxMeshes;
};

// The materials the object's triangles use, no material counting as one; a material out of range
// counts nothing, as the document is refused for it.
size_t MeshesOf(const Object& object) {
  std::vector<bool> used(kMaxMaterials + 1);
  size_t meshes = 0;
  for (const Triangle& t : object.triangles) {
    if (t.material < -1 || t.material >= kMaxMaterials || used[static_cast<size_t>(t.material + 1)]) continue;
    used[static_cast<size_t>(t.material + 1)] = true;
    ++meshes;
  }
  return meshes;
}

// Takes `count` from what is left of a bound; false, with the line for *error, when it is not there.
bool TakeRoom(size_t& left, size_t count, int bound, const char* what, std::string* error) {
  if (count > left) {
    if (error) *error = "more than " + std::to_string(bound) + " " + what;
    return false;
  }
  left -= count;
  return true;
}

bool ReadObject(LineReader& lines, Object& object, Room& room, std::string* error) {
  std::string_view line;
  while (lines.Next(line)) {
    if (line == "}") {
      const int count = static_cast<int>(object.vertices.size());
      for (const Triangle& t : object.triangles)
        for (int v : t.v)
          if (v < 0 || v >= count) return false;
      return TakeRoom(room.meshes, MeshesOf(object), kMaxMeshes, "meshes", error);
    }
    Cursor c(line);
    std::string_view key;
    c.Word(key);
    int count = 0;
    if (key == "visible" || key == "shading") {
      int flag = 0;
      if (!c.Int(flag)) return false;
      (key == "visible" ? object.visible : object.smooth) = flag != 0;
    } else if (key == "facet") {
      if (!c.Float(object.facetDegrees)) return false;
    } else if (key == "vertex") {
      if (!ChunkCount(c, count)) return false;
      if (!TakeRoom(room.vertices, static_cast<size_t>(count), kMaxVertices, "vertices", error)) return false;
      object.vertices.reserve(object.vertices.size() + static_cast<size_t>(count));
      if (!CountedChunk(lines, count, [&](std::string_view l) { return ReadVertex(l, object.vertices); })) return false;
    } else if (key == "face") {
      if (!ChunkCount(c, count)) return false;
      const size_t triangles = TrianglesAhead(lines, room.triangles);
      if (!TakeRoom(room.triangles, triangles, kMaxTriangles, "triangles", error)) return false;
      object.triangles.reserve(object.triangles.size() + triangles);
      if (!CountedChunk(lines, count, [&](std::string_view l) { return ReadFace(l, object.triangles); })) return false;
    } else if (BraceBalance(line) > 0) {
      if (!SkipChunk(lines)) return false;
    } else if (BraceBalance(line) < 0) {
      return false;
    }
  }
  return false;
}

bool MaterialsInRange(const Document& doc) {
  const int count = static_cast<int>(doc.materials.size());
  for (const Object& o : doc.objects)
    for (const Triangle& t : o.triangles)
      if (t.material < -1 || t.material >= count) return false;
  return true;
}

bool ParseBody(LineReader& lines, Document& doc, std::string* error) {
  Room room;
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty()) continue;
    if (line == "Eof") return MaterialsInRange(doc);
    Cursor c(line);
    std::string_view key;
    c.Word(key);
    int count = 0;
    if (key == "Material") {
      if (!ChunkCount(c, count)) return false;
      if (!TakeRoom(room.materials, static_cast<size_t>(count), kMaxMaterials, "materials", error)) return false;
      const bool ok = CountedChunk(lines, count, [&](std::string_view l) {
        doc.materials.emplace_back();
        return ReadMaterial(l, doc.materials.back());
      });
      if (!ok) return false;
    } else if (key == "Object") {
      if (!TakeRoom(room.objects, 1, kMaxObjects, "objects", error)) return false;
      doc.objects.emplace_back();
      if (!c.Quoted(doc.objects.back().name) || !c.Take('{') || !c.AtEnd()) return false;
      if (!ReadObject(lines, doc.objects.back(), room, error)) return false;
    } else if (BraceBalance(line) > 0) {
      if (!SkipChunk(lines)) return false;
    } else if (BraceBalance(line) < 0) {
      return false;
    }
  }
  return false;
}

}  // namespace

bool ParseDocument(std::string_view text, Document& out, std::string* error) {
  out = Document{};
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  LineReader lines(text);
  std::string_view line;
  if (!lines.Next(line) || line != "Metasequoia Document") return false;
  if (!lines.Next(line) || line.substr(0, 16) != "Format Text Ver ") return false;
  if (!ParseBody(lines, out, error)) {
    out = Document{};
    return false;
  }
  return true;
}

}  // namespace kit::mqo
