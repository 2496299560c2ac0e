// The 3D view state: not built yet.
#include "kit/kit_view.h"

// Accepts the eye and target and ignores them, returning 0; like the setters below it, it leaves
// no view state behind.
int SetCameraPositionAndTarget_UpVecY(VECTOR, VECTOR) { return 0; }
int SetCameraNearFar(float, float) { return 0; }
int SetLightEnable(int) { return 0; }
int SetLightDirection(VECTOR) { return 0; }
int SetLightSpcColor(COLOR_F) { return 0; }
int SetFogEnable(int) { return 0; }
int SetFogColor(int, int, int) { return 0; }
int SetFogStartEnd(float, float) { return 0; }
// Draws nothing and returns -1 whatever it is passed.
int DrawBillboard3D(VECTOR, float, float, float, float, int, int, int, int) { return -1; }
