// The 3D view: camera, clipping, light and fog as persistent state, and camera-facing billboards.
#include <cmath>

#include "kit/core/base/call_log.h"
#include "kit/core/draw/draw_state.h"
#include "kit/core/image/images.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/render.h"
#include "kit/kit_view.h"

namespace kit {
namespace {

// Records a view change and draws what the renderer holds batched under the old view.
void ChangeView(const char* op, std::initializer_list<float> floats, std::initializer_list<int> ints = {}) {
  // The flush comes before the state is written, and it happens even when the caller then refuses
  // the change (SetCameraNearFar, SetLightDirection).
  if (KitStarted()) render::Flush();
  LogCall(op, 0, ints, floats);
}

}  // namespace

}  // namespace kit

int SetCameraPositionAndTarget_UpVecY(VECTOR position, VECTOR target) {
  kit::ChangeView("SetCameraPositionAndTarget_UpVecY",
               {position.x, position.y, position.z, target.x, target.y, target.z});
  kit::DrawState& s = kit::ChangeDrawState();
  s.eye = position;
  s.target = target;
  // Only the view is rebuilt; an eye equal to its target makes LookAtMatrix look along +Z.
  s.view = kit::LookAtMatrix(position, target);
  return 0;
}

int SetCameraNearFar(float nearDistance, float farDistance) {
  kit::ChangeView("SetCameraNearFar", {nearDistance, farDistance});
  // Written with ! so that a NaN in either fails; near 10 with far 5 is refused and the old
  // projection stays.
  if (!(nearDistance > 0.0f) || !(farDistance > nearDistance)) return -1;
  kit::DrawState& s = kit::ChangeDrawState();
  s.nearDistance = nearDistance;
  s.farDistance = farDistance;
  s.projection = kit::PerspectiveMatrix(nearDistance, farDistance);
  return 0;
}

int SetLightEnable(int enable) {
  kit::ChangeView("SetLightEnable", {}, {enable});
  kit::ChangeDrawState().lightEnabled = enable != FALSE;
  return 0;
}

int SetLightDirection(VECTOR direction) {
  kit::ChangeView("SetLightDirection", {direction.x, direction.y, direction.z});
  // A direction whose normalised size is 0 is refused, and the light stays as it was.
  const VECTOR unit = VNorm(direction);
  if (VSize(unit) == 0.0f) return -1;
  kit::ChangeDrawState().lightDirection = unit;
  return 0;
}

int SetLightSpcColor(COLOR_F color) {
  kit::ChangeView("SetLightSpcColor", {color.r, color.g, color.b, color.a});
  kit::ChangeDrawState().lightSpecular = color;
  return 0;
}

int SetFogEnable(int enable) {
  kit::ChangeView("SetFogEnable", {}, {enable});
  kit::ChangeDrawState().fogEnabled = enable != FALSE;
  return 0;
}

int SetFogColor(int red, int green, int blue) {
  kit::ChangeView("SetFogColor", {}, {red, green, blue});
  const int rgb[3] = {red, green, blue};
  // Each channel is clamped to 0..255 and scaled to 0..1; 300 gives 1.0 and 51 gives 0.2.
  for (int i = 0; i < 3; ++i) kit::ChangeDrawState().fogColour[i] = (rgb[i] < 0 ? 0 : rgb[i] > 255 ? 255 : rgb[i]) / 255.0f;
  return 0;
}

int SetFogStartEnd(float start, float end) {
  kit::ChangeView("SetFogStartEnd", {start, end});
  // Kept as given, with no check that start lies before end.
  kit::ChangeDrawState().fogStart = start;
  kit::ChangeDrawState().fogEnd = end;
  return 0;
}

// The quad faces the camera's image plane (its right and up axes), so neighbouring puffs line up
// as a flat cloud; angle turns it within that plane.
int DrawBillboard3D(VECTOR pos, float cx, float cy, float size, float angle, int graphHandle, int transFlag,
                    int reverseXFlag, int reverseYFlag) {
  kit::LogCall("DrawBillboard3D", graphHandle, {transFlag, reverseXFlag, reverseYFlag},
               {pos.x, pos.y, pos.z, cx, cy, size, angle});
  // The handle is checked first, so a bad handle fails with -1 even before start-up, while a size
  // of 0 just draws nothing.
  std::shared_ptr<kit::ImagePixels> pixels = kit::GetImagePixels(graphHandle);
  if (!pixels) return -1;
  if (!kit::KitStarted() || !(size > 0.0f)) return 0;
  const kit::DrawState& s = kit::CurrentDrawState();
  // With row vectors, columns 0 and 1 of the view's 3x3 part are the camera's right and up axes in
  // world space.
  const VECTOR right{s.view.m[0][0], s.view.m[1][0], s.view.m[2][0]};
  const VECTOR up{s.view.m[0][1], s.view.m[1][1], s.view.m[2][1]};
  const float width = size;
  // The height keeps the image's aspect; size 100 on a 64x32 image gives 100 by 50.
  const float height = size * pixels->height / static_cast<float>(pixels->width);
  // Image-space offsets of the corners from the centre point, y growing upward.
  const float left = -cx * width, rightEdge = (1.0f - cx) * width;
  // cx and cy place pos within the image as fractions from its left and top; 0.5 and 0.5 put the
  // corners at plus or minus half the width and half the height.
  const float top = cy * height, bottom = -(1.0f - cy) * height;
  const float corner[4][2] = {{left, top}, {rightEdge, top}, {rightEdge, bottom}, {left, bottom}};
  const float c = std::cos(angle), sn = std::sin(angle);
  kit::render::BillboardDraw draw;
  for (int k = 0; k < 4; ++k) {
    // A positive angle turns the image clockwise on screen.
    const float x = corner[k][0] * c + corner[k][1] * sn;
    const float y = -corner[k][0] * sn + corner[k][1] * c;
    draw.corners[k] = VAdd(pos, VAdd(VScale(right, x), VScale(up, y)));
  }
  // Reversing swaps the texture coordinates of opposite edges, mirroring the image without moving
  // its corners.
  const float u0 = reverseXFlag ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float v0 = reverseYFlag ? 1.0f : 0.0f, v1 = 1.0f - v0;
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int k = 0; k < 4; ++k) {
    draw.uv[k][0] = uv[k][0];
    draw.uv[k][1] = uv[k][1];
  }
  draw.texture = std::move(pixels);
  // FALSE draws opaque; any other value turns on blending.
  draw.blend = transFlag != FALSE;
  kit::render::DrawBillboard(draw);
  return 0;
}
