/*
 * Builds Metasequoia text models in memory and prints them as one string. Callers fill an
 * MqoObject through its Add methods, which return vertex indices for the faces to use. FormatMqo
 * then writes the scene header, the material block, and each object's vertices and faces, ending
 * with "Eof". Every line ends in CRLF.
 */
#include "tools/assetgen/mqo_writer.h"

#include <cstdio>

namespace assetgen {
namespace {

// Every argument travels as a double, so one format fits all. Integers print through "%.0f", and
// unused trailing values default to 0. Each call writes at most 255 characters.
void Append(std::string& out, const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
  char line[256];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  out += line;
}

}  // namespace

int MqoObject::AddVertex(float x, float y, float z) {
  vertices.insert(vertices.end(), {x, y, z});
  // This is the new vertex's index: after the first call the size is 3, so it returns 0.
  return static_cast<int>(vertices.size() / 3) - 1;
}

void MqoObject::AddTriangle(int a, int b, int c, int material) {
  MqoFace f;
  f.v[0] = a;
  f.v[1] = b;
  f.v[2] = c;
  f.material = material;
  faces.push_back(f);
}

void MqoObject::AddQuad(int a, int b, int c, int d, int material) {
  MqoFace f;
  f.corners = 4;
  f.v[0] = a;
  f.v[1] = b;
  f.v[2] = c;
  f.v[3] = d;
  f.material = material;
  // The corners take UVs (0,0), (1,0), (1,1) and (0,1), so a quad maps the whole texture.
  // Triangles keep all-zero UVs.
  f.uv[2] = 1;
  f.uv[4] = 1;
  f.uv[5] = 1;
  f.uv[7] = 1;
  faces.push_back(f);
}

std::string FormatMqo(const MqoModel& model) {
  std::string out = "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\nScene {\r\n\tpos 0.0000 0.0000 1500.0000\r\n}\r\n";
  Append(out, "Material %.0f {\r\n", static_cast<double>(model.materials.size()));
  for (const MqoMaterial& m : model.materials) {
    out += "\t\"" + m.name + "\"";
    Append(out, " col(%.3f %.3f %.3f %.3f)", m.colour[0], m.colour[1], m.colour[2], m.colour[3]);
    Append(out, " dif(%.3f) amb(%.3f) emi(%.3f) spc(%.3f)", m.diffuse, m.ambient, m.emissive, m.specular);
    Append(out, " power(%.2f)", m.power);
    if (!m.texture.empty()) out += " tex(\"" + m.texture + "\")";
    out += "\r\n";
  }
  out += "}\r\n";
  for (const MqoObject& o : model.objects) {
    out += "Object \"" + o.name + "\" {\r\n";
    // A visible object is written as 15 and a hidden one as 0.
    Append(out, "\tvisible %.0f\r\n\tlocking 0\r\n\tshading 1\r\n", o.visible ? 15 : 0);
    Append(out, "\tvertex %.0f {\r\n", static_cast<double>(o.vertices.size() / 3));
    // A trailing partial vertex (fewer than three floats) is skipped, while the count above still
    // rounds down to whole vertices.
    for (size_t i = 0; i + 2 < o.vertices.size(); i += 3)
      Append(out, "\t\t%.4f %.4f %.4f\r\n", o.vertices[i], o.vertices[i + 1], o.vertices[i + 2]);
    out += "\t}\r\n";
    Append(out, "\tface %.0f {\r\n", static_cast<double>(o.faces.size()));
    for (const MqoFace& f : o.faces) {
      if (f.corners == 4) {
        Append(out, "\t\t4 V(%.0f %.0f %.0f %.0f)", f.v[0], f.v[1], f.v[2], f.v[3]);
      } else {
        Append(out, "\t\t3 V(%.0f %.0f %.0f)", f.v[0], f.v[1], f.v[2]);
      }
      Append(out, " M(%.0f) UV(", f.material);
      // The loop writes corners × 2 values, with no space before the first.
      for (int i = 0; i < f.corners * 2; ++i) Append(out, i ? " %.5f" : "%.5f", f.uv[i]);
      out += ")\r\n";
    }
    out += "\t}\r\n}\r\n";
  }
  out += "Eof\r\n";
  return out;
}

}  // namespace assetgen
