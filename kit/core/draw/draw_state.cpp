// The draw state and the matrices it is made of.
#include "kit/core/draw/draw_state.h"

#include <cmath>

#include "kit/core/seams/render.h"

namespace kit {
namespace {

DrawState Defaults() {
  DrawState s;
  s.view = LookAtMatrix(s.eye, s.target);
  s.projection = PerspectiveMatrix(s.nearDistance, s.farDistance);
  return s;
}

// Made at first use and kept for the process; back to the defaults at every DxLib_Init.
DrawState& State() {
  static DrawState state = Defaults();
  return state;
}

}  // namespace

DrawState& ChangeDrawState() { return State(); }

const DrawState& CurrentDrawState() { return State(); }

void ResetDrawState() { State() = Defaults(); }

void SetBilinear(bool bilinear) { State().bilinear = bilinear; }

MATRIX PerspectiveMatrix(float nearDistance, float farDistance) {
  constexpr float kHalfFov = 3.14159265f / 6.0f;
  const float ys = 1.0f / std::tan(kHalfFov);
  const float xs = ys * render::kScreenHeight / render::kScreenWidth;
  MATRIX p{};
  p.m[0][0] = xs;
  p.m[1][1] = ys;
  // Eye-space depth grows away from the eye (left-handed), so clip w is +z.
  p.m[2][2] = (farDistance + nearDistance) / (farDistance - nearDistance);
  p.m[2][3] = 1.0f;
  p.m[3][2] = -2.0f * farDistance * nearDistance / (farDistance - nearDistance);
  return p;
}

MATRIX LookAtMatrix(VECTOR eye, VECTOR target) {
  VECTOR forward = VNorm(VSub(target, eye));
  if (VSize(forward) == 0.0f) forward = VGet(0, 0, 1);
  VECTOR right = VNorm(VCross(VGet(0, 1, 0), forward));
  // Looking straight up or down: any right-hand side will do.
  if (VSize(right) == 0.0f) right = VGet(1, 0, 0);
  const VECTOR up = VCross(forward, right);
  MATRIX v = MGetIdent();
  const VECTOR axes[3] = {right, up, forward};
  for (int c = 0; c < 3; ++c) {
    v.m[0][c] = axes[c].x;
    v.m[1][c] = axes[c].y;
    v.m[2][c] = axes[c].z;
    v.m[3][c] = -VDot(axes[c], eye);
  }
  return v;
}

}  // namespace kit
