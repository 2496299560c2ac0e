// Collision queries against the triangles of one frame of a model, in world space (with the
// model's scale, rotation and position at the moment its collision data was taken).
#pragma once

#include "kit/kit_math.h"

struct MV1_COLL_RESULT_POLY {
  int HitFlag;           // 1 when the triangle was hit
  VECTOR HitPosition;    // where the line crossed it
  int FrameIndex;
  int PolygonIndex;      // triangle index within the frame
  int MaterialIndex;
  VECTOR Position[3];    // corners in world space
  VECTOR Normal;         // normalise((P1 - P0) x (P2 - P0))
};

struct MV1_COLL_RESULT_POLY_DIM {
  int HitNum;
  MV1_COLL_RESULT_POLY* Dim;
};

// Takes a snapshot of the frame's triangles (-1: every frame) with the model's current placement.
int MV1SetupCollInfo(int modelHandle, int frameIndex = -1, int xDivNum = 32, int yDivNum = 8, int zDivNum = 32);
// Takes the snapshot again from the current placement.
int MV1RefreshCollInfo(int modelHandle, int frameIndex = -1);
// The triangle crossed nearest to start (two-sided); a miss is a record of all zeros. A frame
// without a snapshot gets one at its first query. Hidden frames collide.
MV1_COLL_RESULT_POLY MV1CollCheck_Line(int modelHandle, int frameIndex, VECTOR posStart, VECTOR posEnd);
// Every triangle within r of the segment, each once, by ascending triangle index; HitNum 0 on no
// touch or a bad handle. Release with MV1CollResultPolyDimTerminate.
MV1_COLL_RESULT_POLY_DIM MV1CollCheck_Capsule(int modelHandle, int frameIndex, VECTOR pos1, VECTOR pos2, float r);
// A copy of record polyNo (all zeros outside the list).
MV1_COLL_RESULT_POLY MV1CollCheck_GetResultPoly(MV1_COLL_RESULT_POLY_DIM resultPolyDim, int polyNo);
// Releases a capsule list; safe on an empty one.
int MV1CollResultPolyDimTerminate(MV1_COLL_RESULT_POLY_DIM resultPolyDim);
