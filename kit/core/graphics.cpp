// Images, 2D drawing and text: not built yet; every operation fails quietly.
#include "kit/core/graphics_internal.h"
#include "kit/core/lifecycle.h"
#include "kit/kit_graphics.h"
#include "kit/kit_text.h"

namespace kit {
void StartGraphics() {}
void StopGraphics() { FreeAllImages(); }
}  // namespace kit

int DrawExtendGraph(int, int, int, int, int, int) { return -1; }
int SetDrawMode(int) { return 0; }
int DrawBox(int, int, int, int, unsigned int, int) { return 0; }
int DrawTriangle(int, int, int, int, int, int, unsigned int, int) { return 0; }
int DrawCircle(int, int, int, unsigned int, int) { return 0; }
int DrawLine(int, int, int, int, unsigned int, int) { return 0; }
unsigned int GetColor(int r, int g, int b) {
  return (static_cast<unsigned>(r & 255) << 16) | (static_cast<unsigned>(g & 255) << 8) | static_cast<unsigned>(b & 255);
}
COLOR_F GetColorF(float r, float g, float b, float a) { return COLOR_F{r, g, b, a}; }
int CreateFontToHandle(const char*, int, int, int, int, int, int, int) { return -1; }
int DrawFormatString(int, int, unsigned int, const char*, ...) { return 0; }
int DrawFormatStringToHandle(int, int, unsigned int, int, const char*, ...) { return -1; }
int InitFontToHandle() { return 0; }
