// Collision queries: not built yet; every query misses.
#include "kit/kit_collision.h"

// Every query here reports nothing: setup and refresh fail with -1, checks return
// value-initialised results, and terminating a result returns 0.
int MV1SetupCollInfo(int, int, int, int, int) { return -1; }
int MV1RefreshCollInfo(int, int) { return -1; }
MV1_COLL_RESULT_POLY MV1CollCheck_Line(int, int, VECTOR, VECTOR) { return MV1_COLL_RESULT_POLY{}; }
MV1_COLL_RESULT_POLY_DIM MV1CollCheck_Capsule(int, int, VECTOR, VECTOR, float) { return MV1_COLL_RESULT_POLY_DIM{}; }
MV1_COLL_RESULT_POLY MV1CollCheck_GetResultPoly(MV1_COLL_RESULT_POLY_DIM, int) { return MV1_COLL_RESULT_POLY{}; }
int MV1CollResultPolyDimTerminate(MV1_COLL_RESULT_POLY_DIM) { return 0; }
