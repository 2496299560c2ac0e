// Metasequoia text documents ("Format Text Ver 1.x") read into plain geometry: materials, and one
// object per frame in file order with its vertices and triangles.
//
// Coordinates are kept exactly as the file writes them. A face V(a b c) becomes the triangle with
// corners p0 = a, p1 = b, p2 = c, and its normal is normalise((p1 - p0) x (p2 - p0)) (VCross, in the
// kit's left-handed space): seen from the side the normal points to, the corners run clockwise. A
// quad V(a b c d) becomes (a b c) and (a c d). UVs are as written, v growing downward in the image.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit_math.h"

namespace kit::mqo {

struct Material {
  std::string name;
  float colour[4] = {1, 1, 1, 1};
  float diffuse = 0.8f;
  float ambient = 0.6f;
  float emissive = 0.0f;
  float specular = 0.0f;
  float power = 5.0f;
  std::string texture;  // as written, relative to the model's folder; "" for none
};

struct Triangle {
  int v[3] = {};
  int material = -1;  // -1: the face has no material
  float uv[6] = {};
};

struct Object {
  std::string name;
  bool visible = true;
  bool smooth = true;          // "shading 1": normals shared across edges sharper than facet
  float facetDegrees = 59.5f;  // edges with a larger angle between faces stay sharp
  std::vector<VECTOR> vertices;
  std::vector<Triangle> triangles;
};

struct Document {
  std::vector<Material> materials;
  std::vector<Object> objects;
};

// The most materials a document may have. Each textured one costs a look at the disk, and tools
// write a few dozen at most.
constexpr int kMaxMaterials = 1024;

// Bounds on one document, far above what the game's models use (the largest, a course, has 9
// objects, 8,016 vertices and 4,008 triangles; a car draws in 14 meshes), so that any model the kit
// takes, even one padded to the file size limit, loads with its collision data in about a quarter
// of a second on one core and a few tens of MB. What a model costs grows with its triangles (a
// quad is two) and vertices; every mesh, the faces of one object with one material, is a draw of
// its own every frame.
constexpr int kMaxObjects = 4096;
constexpr int kMaxVertices = 131072;
constexpr int kMaxTriangles = 65536;
constexpr int kMaxMeshes = 1024;

// False when the text is not a complete, consistent document: no header or "Eof", unbalanced
// chunks, counts that disagree with the entries, indices out of range, numbers that do not parse.
// A document past one of the bounds above is refused too, as the line in *error says.
bool ParseDocument(std::string_view text, Document& out, std::string* error = nullptr);

}  // namespace kit::mqo
