// Metasequoia text models as the kit reads them: each object is one frame, in file order; a
// triangle's normal is normalise((p1 - p0) x (p2 - p0)) of its corners in the order written.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct MqoMaterial {
  std::string name;
  float colour[4] = {1, 1, 1, 1};
  float diffuse = 0.8f;
  float ambient = 0.6f;
  float emissive = 0.0f;
  float specular = 0.0f;
  float power = 5.0f;
  std::string texture;  // relative to the model's folder, e.g. "..\\Graph\\FD3S_light.png"; "" for none
};

struct MqoFace {
  int corners = 3;   // 3 or 4
  int v[4] = {};
  int material = 0;
  float uv[8] = {};  // u, v per corner, v growing downward in the image
};

struct MqoObject {
  std::string name;
  bool visible = true;
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<MqoFace> faces;

  int AddVertex(float x, float y, float z);
  void AddTriangle(int a, int b, int c, int material);
  void AddQuad(int a, int b, int c, int d, int material);
};

struct MqoModel {
  std::vector<MqoMaterial> materials;
  std::vector<MqoObject> objects;
};

std::string FormatMqo(const MqoModel& model);

}  // namespace assetgen
