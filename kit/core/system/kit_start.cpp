// The kit's start and end, and the message pump. DxLib_Init starts the modules in order (window,
// renderer, drawing state, frame pacing, sound); DxLib_End stops them in reverse, and each module's
// stop joins every thread that module started, so nothing of the kit runs on after it.
#include "kit/core/base/call_log.h"
#include "kit/core/base/memory.h"
#include "kit/core/draw/draw_state.h"
#include "kit/core/image/images.h"
#include "kit/core/model/models.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/platform.h"
#include "kit/core/seams/render.h"
#include "kit/core/sound/sound.h"
#include "kit/core/system/frame_pacing.h"
#include "kit/core/text/text.h"
#include "kit/kit_system.h"

namespace {

// Made with the process. The settings are gathered before DxLib_Init and forgotten by DxLib_End;
// the window's end is noted from DxLib_Init to DxLib_End.
struct KitRun {
  kit::platform::WindowSettings settings;
  bool windowGone = false;
};

KitRun run;

}  // namespace

int ChangeWindowMode(int windowed) {
  run.settings.windowed = windowed != FALSE;
  return 0;
}

int SetMainWindowText(const char* title) {
  run.settings.title = title ? title : "";
  return 0;
}

int SetWindowIconID(int iconId) {
  run.settings.iconId = iconId;
  return 0;
}

int SetOutApplicationLogValidFlag(int) { return 0; }

int DxLib_Init() {
  if (kit::KitStarted()) return 0;
  kit::KeepLargeBlocksApart();
  if (!kit::platform::Open(run.settings)) return -1;
  if (!kit::render::Init()) {
    kit::platform::Close();
    return -1;
  }
  kit::SetKitStarted(true);
  run.windowGone = false;
  kit::ResetDrawState();
  kit::ResetFramePacing();
  kit::StartSound();
  return 0;
}

int DxLib_End() {
  // Sounds and pictures load before the kit starts as well, and start threads of their own.
  kit::StopSound();
  if (!kit::KitStarted()) {
    kit::StopImages();
    return 0;
  }
  kit::StopModels();
  kit::FreeAllFonts();
  kit::StopImages();
  kit::render::Shutdown();
  kit::platform::Close();
  kit::SetKitStarted(false);
  run = KitRun{};
  return 0;
}

int ProcessMessage() {
  if (!kit::KitStarted() || run.windowGone) return -1;
  kit::HoldFrame();
  if (!kit::platform::Pump()) run.windowGone = true;
  return run.windowGone ? -1 : 0;
}

int SetDrawScreen(int screen) { return screen == DX_SCREEN_BACK ? 0 : -1; }

int ClearDrawScreen() {
  if (!kit::KitStarted()) return -1;
  kit::LogCall("ClearDrawScreen");
  kit::render::Clear();
  return 0;
}
