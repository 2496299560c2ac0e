// Feeds arbitrary bytes to the Metasequoia reader, then builds the normals and collision data of
// whatever it accepted and queries it, so that odd coordinates and indices reach them too.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/core/model/model_collision.h"
#include "kit/core/model/model_normals.h"
#include "kit/core/model/mqo_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::mqo::Document doc;
  if (!kit::mqo::ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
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
