// 3D models from Metasequoia text files. Each object of the file becomes a frame, numbered in file
// order (empty and hidden objects included); each load is its own instance.
#pragma once

#include "kit/kit_math.h"

// -1 when the file is missing, truncated or malformed, or has more than 1024 materials. Textures
// are named relative to the model's folder and must lie inside its data folder; together they
// may take 16 MB. A texture that cannot be used leaves its material untextured, with one line on
// the terminal, and the model loads all the same.
int MV1LoadModel(const char* fileName);
// Frees a model; an unknown or freed handle is ignored.
int MV1DeleteModel(int modelHandle);
int MV1SetPosition(int modelHandle, VECTOR position);
// Rotation about X, then Y, then Z, in radians.
int MV1SetRotationXYZ(int modelHandle, VECTOR rotate);
int MV1SetScale(int modelHandle, VECTOR scale);
int MV1SetFrameVisible(int modelHandle, int frameIndex, int visibleFlag);
// Replaces texture texIndex (the texIndex-th material that names a texture) by an image; the model
// keeps its pixels even after the image is freed. -1 for a bad handle or index.
int MV1SetTextureGraphHandle(int modelHandle, int texIndex, int graphHandle, int semiTransFlag);
// The texture index of the material's texture, or -1 when it has none.
int MV1GetMaterialDifMapTexture(int modelHandle, int materialIndex);
// Draws the visible frames with the current view, light and fog.
int MV1DrawModel(int modelHandle);
