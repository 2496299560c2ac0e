// Vectors and matrices of the kit's left-handed world (+Y up, +Z ahead, +X to the right).
// Matrices apply to row vectors: v' = v * M, translation in the last row.
#pragma once

struct VECTOR {
  float x, y, z;
};

struct MATRIX {
  float m[4][4];
};

VECTOR VGet(float x, float y, float z);
VECTOR VAdd(VECTOR a, VECTOR b);
VECTOR VSub(VECTOR a, VECTOR b);
VECTOR VScale(VECTOR v, float scale);
float VDot(VECTOR a, VECTOR b);
// (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x).
VECTOR VCross(VECTOR a, VECTOR b);
float VSize(VECTOR v);
// Unit vector of v; the zero vector stays zero (never NaN).
VECTOR VNorm(VECTOR v);
// v * m as a point (the translation row applies).
VECTOR VTransform(VECTOR v, MATRIX m);

MATRIX MGetIdent();
// Rotation about X: a positive angle turns +Y toward +Z (a nose along −Z tips upward).
MATRIX MGetRotX(float angle);
// Rotation about Y: a positive angle turns (x, 0, z) into (x cos a + z sin a, 0, z cos a − x sin a),
// i.e. +Z toward +X (to the right).
MATRIX MGetRotY(float angle);
MATRIX MGetRotZ(float angle);
MATRIX MGetScale(VECTOR scale);
MATRIX MGetTranslate(VECTOR offset);
// a then b for row vectors: v * MMult(a, b) == (v * a) * b.
MATRIX MMult(MATRIX a, MATRIX b);
