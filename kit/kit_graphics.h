// Images and 2D drawing on the 640x480 screen: integer pixels, origin top left; 2D draws neither
// write nor test depth.
#pragma once

#include "kit/kit_system.h"

struct COLOR_F {
  float r, g, b, a;
};

#define DX_DRAWMODE_NEAREST 0
#define DX_DRAWMODE_BILINEAR 1

// A PNG or JPEG image, decoded in the background; -1 when the file is missing, truncated or its
// structure is corrupt. Damage found only while decoding leaves a handle that draws nothing.
int LoadGraph(const char* fileName, int notUse3DFlag = FALSE);
// Frees one image (an unknown or freed handle is ignored). 0, or -1 for an unknown handle.
int DeleteGraph(int graphHandle, int logOutFlag = FALSE);
// Frees every image. Models keep the pixels of textures already set on them.
int InitGraph(int logOutFlag = FALSE);
// The image stretched into (x1, y1)-(x2, y2); transFlag TRUE blends with the image's alpha.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int graphHandle, int transFlag);
// The filtering of later stretched images and textures; stays until changed.
int SetDrawMode(int drawMode);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int color, int fillFlag);
int DrawCircle(int x, int y, int r, unsigned int color, int fillFlag = TRUE);
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness = 1);
// A colour value for the draw operations: 0x00RRGGBB.
unsigned int GetColor(int red, int green, int blue);
COLOR_F GetColorF(float red, float green, float blue, float alpha);
