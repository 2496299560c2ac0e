// Feeds arbitrary bytes to the Metasequoia reader, then builds the normals and collision data of
// whatever it accepted and queries it, so that odd coordinates and indices reach them too; and
// looks up each texture name it gives from a model in a data folder of the target's own, where
// nothing found may lie outside that folder.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/core/base/paths.h"
#include "kit/core/model/model_collision.h"
#include "kit/core/model/model_normals.h"
#include "kit/core/model/mqo_loader.h"
#include "tests/kit/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFreshFolder();
  if (mkdir("Model", 0755) != 0 || mkdir("Graph", 0755) != 0) __builtin_trap();
  const uint8_t nothing = 0;
  fuzzing::WriteInput("Model/m.mqo", &nothing, 0);
  fuzzing::WriteInput("Graph/kerb.png", &nothing, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::mqo::Document doc;
  if (!kit::mqo::ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
  static const kit::AssetFile model = kit::FindAssetFile("Model\\m.mqo");
  kit::AssetNeighbours names(model);
  for (const kit::mqo::Material& m : doc.materials) {
    const std::string& found = names.Find(m.texture).path;
    if (!found.empty() && found.compare(0, model.root.size(), model.root) != 0) __builtin_trap();
  }
  const MATRIX world = MMult(MGetScale(VGet(45, 45, 45)), MGetRotY(0.5f));
  std::vector<MV1_COLL_RESULT_POLY> hits;
  for (size_t i = 0; i < doc.objects.size(); ++i) {
    const kit::mqo::Object& object = doc.objects[i];
    kit::CornerNormals(object.vertices, object.triangles, object.smooth, object.facetDegrees);
    kit::CollisionMesh mesh;
    mesh.Build(object.vertices, object.triangles, world, static_cast<int>(i));
    for (const VECTOR& v : object.vertices) {
      const VECTOR p = VTransform(v, world);
      mesh.Line(VAdd(p, VGet(1, 40, 1)), VSub(p, VGet(-1, 40, 2)));
      mesh.Capsule(VAdd(p, VGet(0, 0, 60)), VSub(p, VGet(0, 0, 70)), 46.0f, hits);
      hits.clear();
    }
  }
  return 0;
}
