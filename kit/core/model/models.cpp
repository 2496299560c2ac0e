// Models: loading, placement, textures, frame visibility and drawing.
#include <cstdio>
#include <map>
#include <string_view>

#include "kit/core/base/call_log.h"
#include "kit/core/base/file_read.h"
#include "kit/core/base/handles.h"
#include "kit/core/base/load_guard.h"
#include "kit/core/base/paths.h"
#include "kit/core/image/images.h"
#include "kit/core/model/model_normals.h"
#include "kit/core/model/model_store.h"
#include "kit/core/model/model_textures.h"
#include "kit/core/model/models.h"
#include "kit/core/seams/kit_started.h"
#include "kit/kit_model.h"

namespace kit {
namespace {

// Thirty times the game's largest model (a course, about half a MB): larger files are not models the
// game could mean, and are refused before they are read whole.
constexpr size_t kMaxModelFileBytes = size_t{16} << 20;

// The model module. Made at first use and kept for the process; its models are freed one by one
// by MV1DeleteModel and all at once by DxLib_End (StopModels), which also forgets the textures
// they shared.
struct ModelModule {
  // Owns every loaded Model; the handles Add returns are what the MV1 calls take.
  HandleTable<Model> models;
  // Shared by every model, so the cars of a carousel that name one file hold its pixels once;
  // StopModels clears it.
  SharedTextures textures;
  // The last version given to a mesh's vertices; never reset, so a renderer's cached copy of a
  // freed mesh can never pass for a new one.
  uint64_t meshVersion = 0;
};

ModelModule& Module() {
  // Built on the first call and kept until the process ends.
  static ModelModule module;
  return module;
}

HandleTable<Model>& Models() { return Module().models; }

// Pre-increment: the first version given is 1, never the 0 a ModelMesh starts with.
uint64_t NextMeshVersion() { return ++Module().meshVersion; }

// Metasequoia colours a textured face by the texture alone; col still gives the alpha.
render::MeshMaterial MakeMaterial(const mqo::Material& m, std::shared_ptr<ImagePixels> texture, bool textured) {
  render::MeshMaterial out;
  for (int i = 0; i < 3; ++i) {
    // A textured face takes its colour from the texture alone, so each factor scales 1 rather than
    // col's channel.
    const float base = textured ? 1.0f : m.colour[i];
    out.diffuse[i] = base * m.diffuse;
    out.ambient[i] = base * m.ambient;
    out.emissive[i] = base * m.emissive;
    // Specular stays uncoloured: the same value on all three channels.
    out.specular[i] = m.specular;
  }
  // col's alpha is kept even when the face is textured.
  out.diffuse[3] = m.colour[3];
  out.power = m.power;
  out.texture = std::move(texture);
  return out;
}

void AddMaterials(const char* modelName, const mqo::Document& doc, const AssetFile& file, Model& model) {
  std::vector<std::shared_ptr<ImagePixels>> textures =
      LoadModelTextures(modelName, file, doc.materials, Module().textures);
  for (size_t i = 0; i < doc.materials.size(); ++i) {
    const mqo::Material& m = doc.materials[i];
    const bool textured = !m.texture.empty();
    if (textured) {
      // Texture indices count textured materials only, in file order, even when their pixels
      // failed to load: for materials untextured, textured, textured, materialTexture is {-1, 0,
      // 1} and textureMaterial is {1, 2}.
      model.materialTexture.push_back(static_cast<int>(model.textureMaterial.size()));
      model.textureMaterial.push_back(static_cast<int>(model.materials.size()));
    } else {
      model.materialTexture.push_back(-1);
    }
    // The pixels move into the material; textures[i] is left empty.
    model.materials.push_back(MakeMaterial(m, std::move(textures[i]), textured));
  }
  // The default material goes last, so its index is materials.size() - 1, which BuildModel reads.
  model.materials.emplace_back();
}

// Triangle lists, one per material the frame uses, in material order.
void AddMeshes(ModelFrame& frame, int defaultMaterial, bool smooth, float facetDegrees) {
  const std::vector<VECTOR> normals = CornerNormals(frame.vertices, frame.triangles, smooth, facetDegrees);
  // Material -1 means the face has none and maps to the default material.
  auto materialOf = [defaultMaterial](const mqo::Triangle& t) { return t.material < 0 ? defaultMaterial : t.material; };
  // Each list sized before it is filled: growing a course's lists copied them over and over.
  std::map<int, size_t> corners;
  // Exact corner counts per material; std::map keeps the meshes in ascending material order.
  for (const mqo::Triangle& t : frame.triangles) corners[materialOf(t)] += 3;
  std::map<int, ModelMesh> byMaterial;
  for (const auto& [material, count] : corners) {
    ModelMesh& mesh = byMaterial[material];
    mesh.material = material;
    mesh.vertices.reserve(count);
  }
  for (size_t i = 0; i < frame.triangles.size(); ++i) {
    const mqo::Triangle& t = frame.triangles[i];
    ModelMesh& mesh = byMaterial[materialOf(t)];
    for (int k = 0; k < 3; ++k) {
      const VECTOR p = frame.vertices[t.v[k]];
      // CornerNormals gives three normals per triangle: corner k of triangle i is at i * 3 + k.
      const VECTOR n = normals[i * 3 + static_cast<size_t>(k)];
      mesh.vertices.push_back(render::MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, t.uv[k * 2], t.uv[k * 2 + 1]});
    }
  }
  for (auto& entry : byMaterial) {
    // A fresh version for each mesh, so a renderer cannot mistake it for an earlier mesh at the
    // same address.
    entry.second.version = NextMeshVersion();
    frame.meshes.push_back(std::move(entry.second));
  }
}

std::unique_ptr<Model> BuildModel(const char* modelName, mqo::Document& doc, const AssetFile& file) {
  auto model = std::make_unique<Model>();
  // Materials come first, because the default material's index depends on how many the file has.
  AddMaterials(modelName, doc, file, *model);
  const int defaultMaterial = static_cast<int>(model->materials.size()) - 1;
  model->frames.resize(doc.objects.size());
  for (size_t i = 0; i < doc.objects.size(); ++i) {
    ModelFrame& frame = model->frames[i];
    frame.visible = doc.objects[i].visible;
    // The parsed lists are moved out of doc, so doc's objects are left empty.
    frame.vertices = std::move(doc.objects[i].vertices);
    frame.triangles = std::move(doc.objects[i].triangles);
    AddMeshes(frame, defaultMaterial, doc.objects[i].smooth, doc.objects[i].facetDegrees);
  }
  return model;
}

int LoadModelFile(const char* fileName) {
  const AssetFile file = FindAssetFile(fileName);
  std::vector<uint8_t> text;
  std::string error = "no such file";
  // Reads at most kMaxModelFileBytes; with no path found, error keeps "no such file".
  if (!file.path.empty() && ReadWholeFile(file.path, kMaxModelFileBytes, &text, &error)) {
    // Preset so that a parse failure that gives no message still has a reason to print.
    error = "not a complete Metasequoia text file";
    mqo::Document doc;
    if (mqo::ParseDocument(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), doc, &error))
      return Models().Add(BuildModel(fileName, doc, file));
  }
  std::fprintf(stderr, "veltrane: cannot load model \"%s\" (%s)\n", fileName, error.c_str());
  return -1;
}

void ForgetMeshes(const Model& model) {
  // Tells the renderer to drop its uploaded copy of each mesh, keyed by the mesh's address, before
  // that mesh is freed.
  for (const ModelFrame& frame : model.frames)
    for (const ModelMesh& mesh : frame.meshes) render::ForgetMesh(&mesh);
}

int SetVector(const char* op, int modelHandle, VECTOR value, VECTOR Model::*field) {
  // Logged before the lookup, so calls on unknown handles are recorded too.
  LogCall(op, modelHandle, {}, {value.x, value.y, value.z});
  Model* model = FindModel(modelHandle);
  if (!model) return -1;
  // The pointer to member lets position, rotation and scale share this one path.
  model->*field = value;
  return 0;
}

}  // namespace

Model* FindModel(int modelHandle) { return Models().Find(modelHandle); }

int LiveModelCount() { return static_cast<int>(Models().Items().size()); }

MATRIX ModelWorld(const Model& model) {
  MATRIX m = MMult(MGetScale(model.scale), MGetRotX(model.rotation.x));
  m = MMult(m, MGetRotY(model.rotation.y));
  m = MMult(m, MGetRotZ(model.rotation.z));
  return MMult(m, MGetTranslate(model.position));
}

void StopModels() {
  // Has to run before Clear, which frees the meshes whose addresses ForgetMesh is given.
  for (const auto& entry : Models().Items()) ForgetMeshes(*entry.second);
  Models().Clear();
  Module().textures.clear();
  // The capsule result lists go as well, so nothing from the stopped models is left.
  ReleaseCollisionResults();
}

}  // namespace kit

using kit::FindModel;
using kit::LogCall;

int MV1LoadModel(const char* fileName) {
  // A null name gives -1 without any load being tried.
  const int handle =
      fileName ? kit::GuardLoad("model", fileName, -1, [fileName] { return kit::LoadModelFile(fileName); }) : -1;
  // Logged after the load, so the record carries the handle that was returned.
  LogCall("MV1LoadModel", handle, {}, {}, 0, fileName);
  return handle;
}

int MV1DeleteModel(int modelHandle) {
  LogCall("MV1DeleteModel", modelHandle);
  const kit::Model* model = FindModel(modelHandle);
  if (!model) return -1;
  // Before Remove, which frees the meshes whose addresses the renderer keys its copies by.
  kit::ForgetMeshes(*model);
  kit::Models().Remove(modelHandle);
  return 0;
}

int MV1SetPosition(int modelHandle, VECTOR position) {
  return kit::SetVector("MV1SetPosition", modelHandle, position, &kit::Model::position);
}

int MV1SetRotationXYZ(int modelHandle, VECTOR rotate) {
  return kit::SetVector("MV1SetRotationXYZ", modelHandle, rotate, &kit::Model::rotation);
}

int MV1SetScale(int modelHandle, VECTOR scale) {
  return kit::SetVector("MV1SetScale", modelHandle, scale, &kit::Model::scale);
}

int MV1SetFrameVisible(int modelHandle, int frameIndex, int visibleFlag) {
  LogCall("MV1SetFrameVisible", modelHandle, {frameIndex, visibleFlag});
  kit::Model* model = FindModel(modelHandle);
  if (!model || frameIndex < 0 || frameIndex >= static_cast<int>(model->frames.size())) return -1;
  // Any nonzero flag shows the frame.
  model->frames[static_cast<size_t>(frameIndex)].visible = visibleFlag != 0;
  return 0;
}

int MV1SetTextureGraphHandle(int modelHandle, int texIndex, int graphHandle, int semiTransFlag) {
  LogCall("MV1SetTextureGraphHandle", modelHandle, {texIndex, graphHandle, semiTransFlag});
  kit::Model* model = FindModel(modelHandle);
  // texIndex counts textured materials, as AddMaterials numbered them; it is not a material index.
  if (!model || texIndex < 0 || texIndex >= static_cast<int>(model->textureMaterial.size())) return -1;
  // The material takes a share of the image's pixels, so they stay alive with the model.
  std::shared_ptr<kit::ImagePixels> pixels = kit::GetImagePixels(graphHandle);
  if (!pixels) return -1;
  model->materials[static_cast<size_t>(model->textureMaterial[static_cast<size_t>(texIndex)])].texture =
      std::move(pixels);
  return 0;
}

int MV1GetMaterialDifMapTexture(int modelHandle, int materialIndex) {
  const kit::Model* model = FindModel(modelHandle);
  // Both an untextured material and a bad handle or index give -1.
  if (!model || materialIndex < 0 || materialIndex >= static_cast<int>(model->materialTexture.size())) return -1;
  return model->materialTexture[static_cast<size_t>(materialIndex)];
}

// The call record gets a "ModelMesh" entry per mesh drawn (frame, material, vertex count, mesh
// version, texture size; the world matrix's translation and diagonal), then "MV1DrawModel" (meshes,
// triangles).
int MV1DrawModel(int modelHandle) {
  const kit::Model* model = FindModel(modelHandle);
  int draws = 0, triangles = 0;
  if (model) {
    // One world matrix for every mesh of the model, taken from its current position, rotation and
    // scale.
    const MATRIX world = kit::ModelWorld(*model);
    for (size_t f = 0; f < model->frames.size(); ++f) {
      const kit::ModelFrame& frame = model->frames[f];
      if (!frame.visible) continue;
      for (const kit::ModelMesh& mesh : frame.meshes) {
        kit::render::ModelMeshDraw draw;
        draw.meshKey = &mesh;
        draw.meshVersion = mesh.version;
        draw.vertices = mesh.vertices.data();
        draw.vertexCount = static_cast<int>(mesh.vertices.size());
        // mesh.material may be the default material's index, which is always within materials.
        draw.material = &model->materials[static_cast<size_t>(mesh.material)];
        draw.world = world;
        // The renderer is called only once the kit has started; counting and logging happen either
        // way, so a headless run records the same calls.
        if (kit::KitStarted()) kit::render::DrawModelMesh(draw);
        // The material's current texture, which MV1SetTextureGraphHandle may have replaced since
        // the load.
        const kit::ImagePixels* texture = draw.material->texture.get();
        LogCall("ModelMesh", modelHandle,
                     {static_cast<int>(f), mesh.material, draw.vertexCount, static_cast<int>(mesh.version),
                      texture ? texture->width : 0, texture ? texture->height : 0},
                     {world.m[3][0], world.m[3][1], world.m[3][2], world.m[0][0], world.m[1][1], world.m[2][2]});
        ++draws;
        // Three vertices per triangle, so 36 vertices count as 12 triangles.
        triangles += draw.vertexCount / 3;
      }
    }
  }
  // Logged even for an unknown handle, with zero meshes and triangles.
  LogCall("MV1DrawModel", modelHandle, {draws, triangles});
  return model ? 0 : -1;
}
