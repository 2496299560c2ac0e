// Collision queries against model frames, answered from each frame's snapshot.
#include <algorithm>
#include <memory>
#include <vector>

#include "kit/core/base/call_log.h"
#include "kit/core/model/model_store.h"
#include "kit/kit_collision.h"

namespace kit {
namespace {

using ResultList = std::vector<MV1_COLL_RESULT_POLY>;

// Capsule lists handed to the game, and emptied lists kept for reuse so that a race frame's
// queries allocate nothing once the first frames have run.
struct ResultLists {
  // Lists whose data() pointer went out as a Dim and has not been terminated; each is held by
  // unique_ptr, so growing this vector never moves a list's buffer.
  std::vector<std::unique_ptr<ResultList>> live;
  // Lists freed by terminate, or left over from capsule checks with no hit; they are reused before
  // any new list is allocated.
  std::vector<std::unique_ptr<ResultList>> spare;
};

// Made at first use and kept for the process; ReleaseCollisionResults (at DxLib_End) frees them.
ResultLists& Lists() {
  static ResultLists lists;
  return lists;
}

// Matches by buffer address. A null Dim never matches, and a zero-hit result always carries
// nullptr.
std::vector<std::unique_ptr<ResultList>>::iterator FindLive(const MV1_COLL_RESULT_POLY* dim) {
  auto& live = Lists().live;
  return std::find_if(live.begin(), live.end(), [dim](const auto& list) { return dim && list->data() == dim; });
}

// Creates the frame's mesh on first use and rebuilds it with the model's current world matrix, so
// the snapshot shows the model as placed at this call.
void TakeSnapshot(Model& model, int frameIndex) {
  ModelFrame& frame = model.frames[static_cast<size_t>(frameIndex)];
  if (!frame.collision) frame.collision = std::make_unique<CollisionMesh>();
  frame.collision->Build(frame.vertices, frame.triangles, ModelWorld(model), frameIndex);
}

// frameIndex -1 means every frame; an unknown model or any other index outside 0..frames-1 gives
// -1.
int TakeSnapshots(const char* op, int modelHandle, int frameIndex) {
  LogCall(op, modelHandle, {frameIndex});
  Model* model = FindModel(modelHandle);
  if (!model || frameIndex < -1 || frameIndex >= static_cast<int>(model->frames.size())) return -1;
  if (frameIndex >= 0) {
    TakeSnapshot(*model, frameIndex);
  } else {
    for (size_t i = 0; i < model->frames.size(); ++i) TakeSnapshot(*model, static_cast<int>(i));
  }
  return 0;
}

// The snapshot of a frame, taken now if the frame has none yet; nullptr for a bad model or frame.
const CollisionMesh* Snapshot(int modelHandle, int frameIndex) {
  // Unlike TakeSnapshots, -1 is rejected here, because a query needs one frame.
  Model* model = FindModel(modelHandle);
  if (!model || frameIndex < 0 || frameIndex >= static_cast<int>(model->frames.size())) return nullptr;
  // Only the first query takes a snapshot; later moves of the model are not seen until
  // MV1SetupCollInfo or MV1RefreshCollInfo rebuilds it.
  if (!model->frames[static_cast<size_t>(frameIndex)].collision) TakeSnapshot(*model, frameIndex);
  return model->frames[static_cast<size_t>(frameIndex)].collision.get();
}

}  // namespace

void ReleaseCollisionResults() {
  Lists().live.clear();
  Lists().spare.clear();
}

}  // namespace kit

// The three trailing arguments are ignored.
int MV1SetupCollInfo(int modelHandle, int frameIndex, int, int, int) {
  return kit::TakeSnapshots("MV1SetupCollInfo", modelHandle, frameIndex);
}

int MV1RefreshCollInfo(int modelHandle, int frameIndex) {
  return kit::TakeSnapshots("MV1RefreshCollInfo", modelHandle, frameIndex);
}

MV1_COLL_RESULT_POLY MV1CollCheck_Line(int modelHandle, int frameIndex, VECTOR posStart, VECTOR posEnd) {
  const kit::CollisionMesh* mesh = kit::Snapshot(modelHandle, frameIndex);
  // A bad model or frame gives a zeroed result with HitFlag 0.
  const MV1_COLL_RESULT_POLY result = mesh ? mesh->Line(posStart, posEnd) : MV1_COLL_RESULT_POLY{};
  kit::LogCall("MV1CollCheck_Line", modelHandle, {frameIndex, result.HitFlag, result.PolygonIndex},
               {posStart.x, posStart.y, posStart.z, posEnd.x, posEnd.y, posEnd.z});
  return result;
}

MV1_COLL_RESULT_POLY_DIM MV1CollCheck_Capsule(int modelHandle, int frameIndex, VECTOR pos1, VECTOR pos2, float r) {
  kit::ResultLists& lists = kit::Lists();
  std::unique_ptr<kit::ResultList> list;
  // A spare list is cleared but keeps its capacity.
  if (lists.spare.empty()) {
    list = std::make_unique<kit::ResultList>();
  } else {
    list = std::move(lists.spare.back());
    lists.spare.pop_back();
    list->clear();
  }
  if (const kit::CollisionMesh* mesh = kit::Snapshot(modelHandle, frameIndex)) mesh->Capsule(pos1, pos2, r, *list);
  // With zero hits, Dim stays nullptr and the list goes straight back to spare, so a later
  // terminate on it returns 0.
  MV1_COLL_RESULT_POLY_DIM dim{static_cast<int>(list->size()), nullptr};
  if (dim.HitNum > 0) {
    dim.Dim = list->data();
    lists.live.push_back(std::move(list));
  } else {
    lists.spare.push_back(std::move(list));
  }
  kit::LogCall("MV1CollCheck_Capsule", modelHandle, {frameIndex, dim.HitNum},
               {pos1.x, pos1.y, pos1.z, pos2.x, pos2.y, pos2.z, r});
  return dim;
}

MV1_COLL_RESULT_POLY MV1CollCheck_GetResultPoly(MV1_COLL_RESULT_POLY_DIM resultPolyDim, int polyNo) {
  auto it = kit::FindLive(resultPolyDim.Dim);
  // An unknown, terminated or null Dim, or a polyNo outside 0..size-1, gives a zeroed result.
  if (it == kit::Lists().live.end() || polyNo < 0 || polyNo >= static_cast<int>((*it)->size()))
    return MV1_COLL_RESULT_POLY{};
  return (**it)[static_cast<size_t>(polyNo)];
}

int MV1CollResultPolyDimTerminate(MV1_COLL_RESULT_POLY_DIM resultPolyDim) {
  kit::LogCall("MV1CollResultPolyDimTerminate", 0, {resultPolyDim.HitNum});
  auto it = kit::FindLive(resultPolyDim.Dim);
  // A null Dim, as from a zero-hit check, returns 0; an unknown non-null pointer returns -1.
  if (it == kit::Lists().live.end()) return resultPolyDim.Dim ? -1 : 0;
  // The list is moved to spare rather than freed, keeping its capacity for the next capsule query.
  kit::Lists().spare.push_back(std::move(*it));
  kit::Lists().live.erase(it);
  return 0;
}
