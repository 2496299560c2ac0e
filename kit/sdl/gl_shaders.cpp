// The renderer's shader programs: flat 2D, and 3D (models and billboards) in variants with and
// without lighting, fog and the cut-out test, so that each draw pays only for what it uses.
#include <cstdio>
#include <string>

#include "kit/sdl/gl_renderer.h"

namespace kit::gl {
namespace {

// Positions are pixels from the top left of a 640x480 screen, mapped to clip space: (0,0) gives
// (-1,1), (320,240) the centre (0,0), and (640,480) gives (1,-1), so y is flipped. Locations 0 to
// 2 are the vertex array's position, texture coordinate and colour.
constexpr const char* kVertex2D = R"(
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

// Every 2D draw samples a texture; an untextured one binds the 1x1 white texture, so the result is
// just the vertex colour.
constexpr const char* kFragment2D = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv) * vColour; }
)";

// Locations 0, 1 and 2 are those SetMeshAttributes points at: position, normal and texture
// coordinate. Each output is declared under the same switch as its input in kFragment3D, and Link
// compiles both stages with the same switches. Fog reads eye-space z, before projection.
constexpr const char* kVertex3D = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormal;
#ifdef LIGHTING
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vDepth;
#endif
void main() {
  vec4 world = uWorld * vec4(aPosition, 1.0);
  vec4 eye = uView * world;
#ifdef LIGHTING
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef FOG
  vDepth = eye.z;
#endif
  gl_Position = uProjection * eye;
}
)";

// Lighting: the one directional light on both sides of a face (windings are not known), an ambient
// share so that unlit sides keep their colour, the material's emissive colour, and the light's
// specular colour. With the light off, surfaces show their diffuse and emissive colours unshaded.
// Fog is linear in eye-space depth.
constexpr const char* kFragment3D = R"(
#ifdef LIGHTING
in vec3 vWorld;
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef FOG
in float vDepth;
#endif
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightSpecular;
uniform vec3 uEye;
uniform vec4 uDiffuse;
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform vec3 uSpecular;
uniform float uPower;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;
void main() {
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
#else
  const vec4 texel = vec4(1.0);
#endif
  float alpha = texel.a * uDiffuse.a;
#ifdef CUT_OUT
  if (alpha < 1.0 / 255.0) discard;
#endif
  vec3 colour;
#ifdef LIGHTING
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 lit = uDiffuse.rgb * (0.3 + 0.7 * diffuse) + uAmbient * 0.3 + uEmissive;
  float shine = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), max(uPower, 1.0)) : 0.0;
  colour = texel.rgb * lit + uSpecular * uLightSpecular * shine;
#else
  colour = texel.rgb * min(uDiffuse.rgb + uEmissive, vec3(1.0));
#endif
#ifdef FOG
  float f = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
  colour = mix(uFogColour, colour, f);
#endif
  fragColour = vec4(colour, alpha);
}
)";

// The variant's switches go between the version line and the source.
GLuint Compile(GLenum kind, const char* defines, const char* source) {
  const GLuint shader = glCreateShader(kind);
  // GLSL needs the version line before anything else, so the switches, which may be empty, go
  // second.
  const char* parts[3] = {"#version 330 core\n", defines, source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // The log is cut to 1023 characters; returning 0 makes Link skip the program.
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "veltrane: a shader does not build: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A program, or 0 when either stage fails to compile or the program fails to link, each failure
// with its own line on stderr.
GLuint Link(const char* defines, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource);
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
  // The linked program keeps working after its shaders are deleted; GL frees them along with it.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program;
}

}  // namespace

Program2D BuildProgram2D() {
  Program2D p;
  p.id = Link("", kVertex2D, kFragment2D);
  return p;
}

// Each feature bit adds one switch: kLighting | kTextured gives LIGHTING and TEXTURED. A uniform
// the variant does not use is inactive and its location is -1, which glUniform ignores, so callers
// may set every material uniform on any variant.
Program3D BuildProgram3D(int features) {
  std::string defines;
  if (features & kLighting) defines += "#define LIGHTING\n";
  if (features & kFog) defines += "#define FOG\n";
  if (features & kCutOut) defines += "#define CUT_OUT\n";
  if (features & kTextured) defines += "#define TEXTURED\n";
  Program3D p;
  p.id = Link(defines.c_str(), kVertex3D, kFragment3D);
  // A failed build keeps every location at -1.
  if (!p.id) return p;
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.world = at("uWorld");
  p.view = at("uView");
  p.projection = at("uProjection");
  p.normal = at("uNormal");
  p.lightDirection = at("uLightDirection");
  p.lightSpecular = at("uLightSpecular");
  p.eye = at("uEye");
  p.diffuse = at("uDiffuse");
  p.ambient = at("uAmbient");
  p.emissive = at("uEmissive");
  p.specular = at("uSpecular");
  p.power = at("uPower");
  p.fogColour = at("uFogColour");
  p.fogStart = at("uFogStart");
  p.fogEnd = at("uFogEnd");
  return p;
}

// Features index the arrays directly and must be below kProgram3DVariants; the tried flag means a
// variant that fails is built once, not on every draw, and callers get its id 0 each time after.
const Program3D& Program3DFor(int features) {
  Renderer& r = State();
  Program3D& p = r.programs3D[features];
  if (!r.programs3DTried[features]) {
    r.programs3DTried[features] = true;
    p = BuildProgram3D(features);
  }
  return p;
}

}  // namespace kit::gl
