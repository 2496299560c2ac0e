// The 3D view: camera, clipping, the one directional light, linear fog and billboards.
// The world is left-handed with +Y up: looking along +Z, +X is on the right. The perspective is
// 60 degrees vertically at 640x480. Each 3D draw uses the view state in force when it is called.
#pragma once

#include "kit/kit_graphics.h"
#include "kit/kit_math.h"

// Eye and look-at point, up is +Y.
int SetCameraPositionAndTarget_UpVecY(VECTOR position, VECTOR target);
int SetCameraNearFar(float nearDistance, float farDistance);
// Off: surfaces show their diffuse and emissive colours unshaded.
int SetLightEnable(int enable);
// The direction the light travels; normalised by the kit.
int SetLightDirection(VECTOR direction);
int SetLightSpcColor(COLOR_F color);
int SetFogEnable(int enable);
int SetFogColor(int red, int green, int blue);
// Linear fog: none at start, the fog colour at end (distances from the eye).
int SetFogStartEnd(float start, float end);
// A camera-facing square of side size centred on pos (cx, cy: the image point at pos, 0..1),
// depth-tested; transFlag TRUE blends with the image's alpha.
int DrawBillboard3D(VECTOR pos, float cx, float cy, float size, float angle, int graphHandle, int transFlag,
                    int reverseXFlag = FALSE, int reverseYFlag = FALSE);
