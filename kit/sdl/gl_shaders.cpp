// The renderer's two shader programs: flat 2D, and lit, fogged 3D (models and billboards).
#include <cstdio>

#include "kit/sdl/gl_renderer.h"

namespace kit::gl {
namespace {

constexpr const char* kVertex2D = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  // Pixels from the top left of the 640x480 screen.
  gl_Position = vec4(aPosition.x / 320.0 - 1.0, 1.0 - aPosition.y / 240.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment2D = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv) * vColour; }
)";

constexpr const char* kVertex3D = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
  vec4 world = uWorld * vec4(aPosition, 1.0);
  vec4 eye = uView * world;
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  vUv = aUv;
  vDepth = eye.z;
  gl_Position = uProjection * eye;
}
)";

// Lighting: the one directional light on both sides of a face (windings are not known), an ambient
// share so that unlit sides keep their colour, the material's emissive colour, and the light's
// specular colour. With the light off, surfaces show their diffuse and emissive colours unshaded.
// Fog is linear in eye-space depth.
constexpr const char* kFragment3D = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
uniform sampler2D uTexture;
uniform bool uLighting;
uniform vec3 uLightDirection;
uniform vec3 uLightSpecular;
uniform vec3 uEye;
uniform vec4 uDiffuse;
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform vec3 uSpecular;
uniform float uPower;
uniform bool uFog;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vUv);
  float alpha = texel.a * uDiffuse.a;
  if (alpha < 1.0 / 255.0) discard;
  vec3 colour;
  if (uLighting) {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 lit = uDiffuse.rgb * (0.3 + 0.7 * diffuse) + uAmbient * 0.3 + uEmissive;
    float shine = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), max(uPower, 1.0)) : 0.0;
    colour = texel.rgb * lit + uSpecular * uLightSpecular * shine;
  } else {
    colour = texel.rgb * min(uDiffuse.rgb + uEmissive, vec3(1.0));
  }
  if (uFog) {
    float f = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
    colour = mix(uFogColour, colour, f);
  }
  fragColour = vec4(colour, alpha);
}
)";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "veltrane: a shader does not build: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = 0;
  if (vertex && fragment) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      std::fprintf(stderr, "veltrane: a shader program does not link: %s\n", log);
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program;
}

}  // namespace

Program2D BuildProgram2D() {
  Program2D p;
  p.id = Link(kVertex2D, kFragment2D);
  return p;
}

Program3D BuildProgram3D() {
  Program3D p;
  p.id = Link(kVertex3D, kFragment3D);
  if (!p.id) return p;
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.world = at("uWorld");
  p.view = at("uView");
  p.projection = at("uProjection");
  p.normal = at("uNormal");
  p.lighting = at("uLighting");
  p.lightDirection = at("uLightDirection");
  p.lightSpecular = at("uLightSpecular");
  p.eye = at("uEye");
  p.diffuse = at("uDiffuse");
  p.ambient = at("uAmbient");
  p.emissive = at("uEmissive");
  p.specular = at("uSpecular");
  p.power = at("uPower");
  p.fog = at("uFog");
  p.fogColour = at("uFogColour");
  p.fogStart = at("uFogStart");
  p.fogEnd = at("uFogEnd");
  return p;
}

}  // namespace kit::gl
