// Small Metasequoia files written by the tests themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"

namespace mqotest {

// A document built object by object; faces are written as given, e.g. "3 V(0 1 2) M(0)".
struct MqoText {
  std::vector<std::string> materials;
  std::string objects;

  MqoText& Material(const std::string& line) {
    materials.push_back(line);
    return *this;
  }
  MqoText& Object(const std::string& name, const std::vector<VECTOR>& vertices, const std::vector<std::string>& faces,
                  int visible = 15) {
    char line[128];
    objects += "Object \"" + name + "\" {\n\tdepth 0\n\tvisible " + std::to_string(visible) + "\n";
    if (!vertices.empty()) {
      objects += "\tvertex " + std::to_string(vertices.size()) + " {\n";
      for (const VECTOR& v : vertices) {
        std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", v.x, v.y, v.z);
        objects += line;
      }
      objects += "\t}\n";
    }
    if (!faces.empty()) {
      objects += "\tface " + std::to_string(faces.size()) + " {\n";
      for (const std::string& f : faces) objects += "\t\t" + f + "\n";
      objects += "\t}\n";
    }
    objects += "}\n";
    return *this;
  }
  // A flat square at height y, corners clockwise seen from above so that its normal is +Y.
  MqoText& Floor(const std::string& name, float half, float y, int visible = 15) {
    return Object(name, {{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}}, {"4 V(0 1 2 3)"},
                  visible);
  }
  std::string Text() const {
    std::string text = "Metasequoia Document\nFormat Text Ver 1.0\n\nScene {\n\tpos 0.0000 0.0000 1500.0000\n}\n";
    if (!materials.empty()) {
      text += "Material " + std::to_string(materials.size()) + " {\n";
      for (const std::string& m : materials) text += "\t" + m + "\n";
      text += "}\n";
    }
    return text + objects + "Eof\n";
  }
};

// The headless kit started for each test, with its call record on.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }
};

// Writes text to name in the working directory and returns name.
inline std::string WriteFile(const std::string& name, const std::string& text) {
  FILE* f = std::fopen(name.c_str(), "wb");
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return name;
}

}  // namespace mqotest
