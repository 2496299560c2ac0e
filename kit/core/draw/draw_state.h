// The drawing state the game sets and every later draw uses: filtering, camera, clipping, the one
// directional light and linear fog. It persists until changed, across frames and scenes.
#pragma once

#include "kit/kit_graphics.h"
#include "kit/kit_math.h"

namespace kit {

struct DrawState {
  bool bilinear = false;
  VECTOR eye{0, 0, 0};
  VECTOR target{0, 0, 1};
  float nearDistance = 10.0f;
  float farDistance = 10000.0f;
  MATRIX view{};        // world to eye space, row vectors; eye space looks along +Z
  MATRIX projection{};  // eye space to clip space for OpenGL's -1..1 depth range
  bool lightEnabled = true;
  VECTOR lightDirection{1, -1, 1};  // unit, the way the light travels
  COLOR_F lightSpecular{0, 0, 0, 0};
  bool fogEnabled = false;
  float fogColour[3] = {0, 0, 0};
  float fogStart = 0.0f;
  float fogEnd = 3000.0f;
};

const DrawState& CurrentDrawState();
// For the calls that set the view, the light, the fog and the filtering.
DrawState& ChangeDrawState();
// Back to the state of a freshly started kit.
void ResetDrawState();
// Set by SetDrawMode.
void SetBilinear(bool bilinear);

// The 60-degree left-handed perspective of the 640x480 screen.
MATRIX PerspectiveMatrix(float nearDistance, float farDistance);
// World to eye space for an eye looking at target with +Y up.
MATRIX LookAtMatrix(VECTOR eye, VECTOR target);

}  // namespace kit
