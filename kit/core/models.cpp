// Models: not built yet; every load fails.
#include "kit/core/lifecycle.h"
#include "kit/kit_model.h"

namespace kit {
// No model is ever loaded, so stopping has nothing to release.
void StopModels() {}
}  // namespace kit

// Every load returns -1 whatever path it is given, so no handle ever exists; the calls below
// likewise return -1 for any handle.
int MV1LoadModel(const char*) { return -1; }
int MV1DeleteModel(int) { return -1; }
int MV1SetPosition(int, VECTOR) { return -1; }
int MV1SetRotationXYZ(int, VECTOR) { return -1; }
int MV1SetScale(int, VECTOR) { return -1; }
int MV1SetFrameVisible(int, int, int) { return -1; }
int MV1SetTextureGraphHandle(int, int, int, int) { return -1; }
int MV1GetMaterialDifMapTexture(int, int) { return -1; }
int MV1DrawModel(int) { return -1; }
