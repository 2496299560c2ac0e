/*
 * Vector and 4x4 matrix helpers in a row-vector layout: VTransform multiplies a point, as a row,
 * by the matrix, with the translation in the fourth row. MMult(a, b) gives a matrix that applies a
 * first and then b.
 */
#include <cmath>

#include "kit/kit_math.h"

VECTOR VGet(float x, float y, float z) { return VECTOR{x, y, z}; }
VECTOR VAdd(VECTOR a, VECTOR b) { return VECTOR{a.x + b.x, a.y + b.y, a.z + b.z}; }
VECTOR VSub(VECTOR a, VECTOR b) { return VECTOR{a.x - b.x, a.y - b.y, a.z - b.z}; }
VECTOR VScale(VECTOR v, float scale) { return VECTOR{v.x * scale, v.y * scale, v.z * scale}; }
float VDot(VECTOR a, VECTOR b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

VECTOR VCross(VECTOR a, VECTOR b) {
  return VECTOR{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float VSize(VECTOR v) { return std::sqrt(VDot(v, v)); }

VECTOR VNorm(VECTOR v) {
  const float size = VSize(v);
  // The negated test also catches a NaN length, so a zero or NaN vector comes back as the zero
  // vector instead of being divided by zero.
  if (!(size > 0.0f)) return VECTOR{0.0f, 0.0f, 0.0f};
  return VScale(v, 1.0f / size);
}

VECTOR VTransform(VECTOR v, MATRIX m) {
  // The point is taken with w = 1, so row 3 adds the translation; the fourth column is never read,
  // so there is no perspective divide.
  return VECTOR{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
                v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
                v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

MATRIX MGetIdent() {
  MATRIX r{};
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

// Angles are in radians. With this layout and VTransform, MGetRotX(pi/2) turns (0, 1, 0) into (0,
// 0, 1).
MATRIX MGetRotX(float angle) {
  MATRIX r = MGetIdent();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

MATRIX MGetRotY(float angle) {
  MATRIX r = MGetIdent();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

MATRIX MGetRotZ(float angle) {
  MATRIX r = MGetIdent();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

MATRIX MGetScale(VECTOR scale) {
  MATRIX r = MGetIdent();
  r.m[0][0] = scale.x;
  r.m[1][1] = scale.y;
  r.m[2][2] = scale.z;
  return r;
}

MATRIX MGetTranslate(VECTOR offset) {
  MATRIX r = MGetIdent();
  r.m[3][0] = offset.x;
  r.m[3][1] = offset.y;
  r.m[3][2] = offset.z;
  return r;
}

MATRIX MMult(MATRIX a, MATRIX b) {
  MATRIX r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}
