// Text in the kit's default face, which shows the game's Japanese texts. Texts are UTF-8.
#pragma once

#include "kit/kit_system.h"

#define DX_FONTTYPE_NORMAL 0x00
#define DX_FONTTYPE_EDGE 0x01

// A font of the default face (fontName nullptr) at a pixel size (-1: 16) and a thickness 0..9 (-1: 6);
// DX_FONTTYPE_EDGE adds a dark outline of edgeSize pixels (-1: 1). -1 on failure.
int CreateFontToHandle(const char* fontName, int size, int thick, int fontType = -1, int charSet = -1,
                       int edgeSize = -1, int italic = FALSE, int handle = -1);
// printf-formatted text with its top left at (x, y), in the default font (size 16, thickness 6).
int DrawFormatString(int x, int y, unsigned int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The same in a font of CreateFontToHandle; an unknown handle draws nothing.
int DrawFormatStringToHandle(int x, int y, unsigned int color, int fontHandle, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Frees every font made by CreateFontToHandle; the default font stays.
int InitFontToHandle();
