#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "kit/core/seams/platform.h"
#include "kit/sdl/gl_renderer.h"
#include "kit/sdl/present_log.h"
#include "kit/sdl/quiet_stderr.h"
#include "kit/kit_input.h"

namespace {

// The window and its events. Lives for the process; Open fills it, Close empties it again.
struct SdlPlatform {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool quitSeen = false;
  // Focus lost or minimised: Pump waits until the window is active again.
  bool inactive = false;
  std::mt19937 rng;
};

SdlPlatform sdl;
// Set from a signal handler, so it stands apart as the one thing a handler may write: a
// termination request (SIGTERM, Ctrl+C) closes the window like its close button.
volatile std::sig_atomic_t quitRequested = 0;

extern "C" void RequestQuit(int) { quitRequested = 1; }
const auto clockStart = std::chrono::steady_clock::now();

struct KeyMapping {
  SDL_Scancode scancode;
  int keyCode;
};

// Every SDL scancode that has a kit key code; the arrows map to the non-keypad codes.
constexpr KeyMapping kKeyMap[] = {
    {SDL_SCANCODE_ESCAPE, KEY_INPUT_ESCAPE}, {SDL_SCANCODE_1, KEY_INPUT_1}, {SDL_SCANCODE_2, KEY_INPUT_2},
    {SDL_SCANCODE_3, KEY_INPUT_3}, {SDL_SCANCODE_4, KEY_INPUT_4}, {SDL_SCANCODE_5, KEY_INPUT_5},
    {SDL_SCANCODE_6, KEY_INPUT_6}, {SDL_SCANCODE_7, KEY_INPUT_7}, {SDL_SCANCODE_8, KEY_INPUT_8},
    {SDL_SCANCODE_9, KEY_INPUT_9}, {SDL_SCANCODE_0, KEY_INPUT_0}, {SDL_SCANCODE_MINUS, KEY_INPUT_MINUS},
    {SDL_SCANCODE_EQUALS, KEY_INPUT_EQUALS}, {SDL_SCANCODE_BACKSPACE, KEY_INPUT_BACK},
    {SDL_SCANCODE_TAB, KEY_INPUT_TAB}, {SDL_SCANCODE_Q, KEY_INPUT_Q}, {SDL_SCANCODE_W, KEY_INPUT_W},
    {SDL_SCANCODE_E, KEY_INPUT_E}, {SDL_SCANCODE_R, KEY_INPUT_R}, {SDL_SCANCODE_T, KEY_INPUT_T},
    {SDL_SCANCODE_Y, KEY_INPUT_Y}, {SDL_SCANCODE_U, KEY_INPUT_U}, {SDL_SCANCODE_I, KEY_INPUT_I},
    {SDL_SCANCODE_O, KEY_INPUT_O}, {SDL_SCANCODE_P, KEY_INPUT_P}, {SDL_SCANCODE_LEFTBRACKET, KEY_INPUT_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_INPUT_RBRACKET}, {SDL_SCANCODE_RETURN, KEY_INPUT_RETURN},
    {SDL_SCANCODE_LCTRL, KEY_INPUT_LCONTROL}, {SDL_SCANCODE_A, KEY_INPUT_A}, {SDL_SCANCODE_S, KEY_INPUT_S},
    {SDL_SCANCODE_D, KEY_INPUT_D}, {SDL_SCANCODE_F, KEY_INPUT_F}, {SDL_SCANCODE_G, KEY_INPUT_G},
    {SDL_SCANCODE_H, KEY_INPUT_H}, {SDL_SCANCODE_J, KEY_INPUT_J}, {SDL_SCANCODE_K, KEY_INPUT_K},
    {SDL_SCANCODE_L, KEY_INPUT_L}, {SDL_SCANCODE_SEMICOLON, KEY_INPUT_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_INPUT_APOSTROPHE}, {SDL_SCANCODE_GRAVE, KEY_INPUT_GRAVE},
    {SDL_SCANCODE_LSHIFT, KEY_INPUT_LSHIFT}, {SDL_SCANCODE_BACKSLASH, KEY_INPUT_BACKSLASH},
    {SDL_SCANCODE_Z, KEY_INPUT_Z}, {SDL_SCANCODE_X, KEY_INPUT_X}, {SDL_SCANCODE_C, KEY_INPUT_C},
    {SDL_SCANCODE_V, KEY_INPUT_V}, {SDL_SCANCODE_B, KEY_INPUT_B}, {SDL_SCANCODE_N, KEY_INPUT_N},
    {SDL_SCANCODE_M, KEY_INPUT_M}, {SDL_SCANCODE_COMMA, KEY_INPUT_COMMA}, {SDL_SCANCODE_PERIOD, KEY_INPUT_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_INPUT_SLASH}, {SDL_SCANCODE_RSHIFT, KEY_INPUT_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_INPUT_MULTIPLY}, {SDL_SCANCODE_LALT, KEY_INPUT_LALT},
    {SDL_SCANCODE_SPACE, KEY_INPUT_SPACE}, {SDL_SCANCODE_CAPSLOCK, KEY_INPUT_CAPSLOCK},
    {SDL_SCANCODE_F1, KEY_INPUT_F1}, {SDL_SCANCODE_F2, KEY_INPUT_F2}, {SDL_SCANCODE_F3, KEY_INPUT_F3},
    {SDL_SCANCODE_F4, KEY_INPUT_F4}, {SDL_SCANCODE_F5, KEY_INPUT_F5}, {SDL_SCANCODE_F6, KEY_INPUT_F6},
    {SDL_SCANCODE_F7, KEY_INPUT_F7}, {SDL_SCANCODE_F8, KEY_INPUT_F8}, {SDL_SCANCODE_F9, KEY_INPUT_F9},
    {SDL_SCANCODE_F10, KEY_INPUT_F10}, {SDL_SCANCODE_NUMLOCKCLEAR, KEY_INPUT_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, KEY_INPUT_SCROLL}, {SDL_SCANCODE_KP_7, KEY_INPUT_NUMPAD7},
    {SDL_SCANCODE_KP_8, KEY_INPUT_NUMPAD8}, {SDL_SCANCODE_KP_9, KEY_INPUT_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, KEY_INPUT_SUBTRACT}, {SDL_SCANCODE_KP_4, KEY_INPUT_NUMPAD4},
    {SDL_SCANCODE_KP_5, KEY_INPUT_NUMPAD5}, {SDL_SCANCODE_KP_6, KEY_INPUT_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, KEY_INPUT_ADD}, {SDL_SCANCODE_KP_1, KEY_INPUT_NUMPAD1},
    {SDL_SCANCODE_KP_2, KEY_INPUT_NUMPAD2}, {SDL_SCANCODE_KP_3, KEY_INPUT_NUMPAD3},
    {SDL_SCANCODE_KP_0, KEY_INPUT_NUMPAD0}, {SDL_SCANCODE_KP_PERIOD, KEY_INPUT_DECIMAL},
    {SDL_SCANCODE_F11, KEY_INPUT_F11}, {SDL_SCANCODE_F12, KEY_INPUT_F12},
    {SDL_SCANCODE_KP_ENTER, KEY_INPUT_NUMPADENTER}, {SDL_SCANCODE_RCTRL, KEY_INPUT_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_INPUT_DIVIDE}, {SDL_SCANCODE_PRINTSCREEN, KEY_INPUT_SYSRQ},
    {SDL_SCANCODE_RALT, KEY_INPUT_RALT}, {SDL_SCANCODE_PAUSE, KEY_INPUT_PAUSE},
    {SDL_SCANCODE_HOME, KEY_INPUT_HOME}, {SDL_SCANCODE_UP, KEY_INPUT_UP}, {SDL_SCANCODE_PAGEUP, KEY_INPUT_PGUP},
    {SDL_SCANCODE_LEFT, KEY_INPUT_LEFT}, {SDL_SCANCODE_RIGHT, KEY_INPUT_RIGHT}, {SDL_SCANCODE_END, KEY_INPUT_END},
    {SDL_SCANCODE_DOWN, KEY_INPUT_DOWN}, {SDL_SCANCODE_PAGEDOWN, KEY_INPUT_PGDN},
    {SDL_SCANCODE_INSERT, KEY_INPUT_INSERT}, {SDL_SCANCODE_DELETE, KEY_INPUT_DELETE},
    {SDL_SCANCODE_LGUI, KEY_INPUT_LWIN}, {SDL_SCANCODE_RGUI, KEY_INPUT_RWIN},
    {SDL_SCANCODE_APPLICATION, KEY_INPUT_APPS},
};

// The program's icon: a white V on a dark red disc, drawn at start-up instead of shipped.
void SetProgramIcon() {
  constexpr int kSize = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  auto* px = static_cast<Uint8*>(icon->pixels);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Uint8* p = px + y * icon->pitch + x * 4;
      const float dx = x - 15.5f, dy = y - 15.5f;
      const bool disc = dx * dx + dy * dy <= 15.5f * 15.5f;
      // The two strokes of the V meet at the bottom centre.
      const float t = (y - 6) / 20.0f;
      const float left = 7 + t * 8.5f, right = 24 - t * 8.5f;
      const bool v = y >= 6 && y <= 26 && (std::abs(x - left) < 2.5f || std::abs(x - right) < 2.5f);
      p[0] = v ? 255 : 150;
      p[1] = v ? 255 : 20;
      p[2] = v ? 255 : 30;
      p[3] = disc ? 255 : 0;
    }
  }
  SDL_SetWindowIcon(sdl.window, icon);
  SDL_FreeSurface(icon);
}

// SDL falls back on a video driver that shows nothing when it finds no display: the program would run
// unseen until killed. Only a run that asks for such a driver (a test, a bench) gets one.
bool ShowsNothingUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool showsNothing = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  return showsNothing && !(asked && *asked);
}

}  // namespace

namespace kit::platform {

bool Open(const WindowSettings& settings) {
  // Mesa's software renderer starts a thread per processor by default; four cost less CPU a frame
  // and keep 60 frames a second under load. A player's own setting wins; other drivers ignore it.
  setenv("LP_NUM_THREADS", "4", 0);
  bool started = false;
  {
    const kit::QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!started) {
    std::fprintf(stderr, "veltrane: cannot start video: %s\n", SDL_GetError());
    return false;
  }
  if (ShowsNothingUnasked()) {
    std::fprintf(stderr,
                 "veltrane: no display found; set DISPLAY (or WAYLAND_DISPLAY) to the screen to play on, "
                 "or SDL_VIDEODRIVER=offscreen to run without one\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  SDL_Rect area{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), 640, 480};
  if (!settings.windowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Full screen is the window manager's doing; without one the window keeps the size it is made
    // with, while SDL reports the screen's. So it is made as large as the screen in the first place.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) == 0) area = screen;
  }
  sdl.window = SDL_CreateWindow(settings.title.c_str(), area.x, area.y, area.w, area.h, flags);
  if (!sdl.window) {
    std::fprintf(stderr, "veltrane: cannot open the window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (!sdl.context) {
    std::fprintf(stderr, "veltrane: no OpenGL 3.3 context: %s\n", SDL_GetError());
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // The kit paces frames itself; waiting for the display as well would double the wait.
  SDL_GL_SetSwapInterval(0);
  if (settings.iconId == 108) SetProgramIcon();
  sdl.quitSeen = false;
  sdl.inactive = false;
  quitRequested = 0;
  std::signal(SIGTERM, RequestQuit);
  std::signal(SIGINT, RequestQuit);
  sdl.rng.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return true;
}

void Close() {
  if (sdl.context) SDL_GL_DeleteContext(sdl.context);
  if (sdl.window) SDL_DestroyWindow(sdl.window);
  sdl.context = nullptr;
  sdl.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Pump() {
  SDL_Event e;
  auto handle = [](const SDL_Event& ev) {
    if (ev.type == SDL_QUIT) sdl.quitSeen = true;
    if (ev.type == SDL_WINDOWEVENT) {
      kit::gl::NoteWindowEvent();
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) sdl.quitSeen = true;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) sdl.inactive = true;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED) sdl.inactive = false;
    }
  };
  while (SDL_PollEvent(&e)) handle(e);
  if (quitRequested) sdl.quitSeen = true;
  // An inactive window waits here; no frame runs until it is active again or closed.
  while (sdl.inactive && !sdl.quitSeen && !quitRequested) {
    if (SDL_WaitEventTimeout(&e, 100)) handle(e);
  }
  if (quitRequested) sdl.quitSeen = true;
  return !sdl.quitSeen;
}

void SwapWindow() {
  if (!sdl.window) return;
  SDL_GL_SwapWindow(sdl.window);
  kit::present_log::NoteSwap(kit::gl::TakeFrameMeshDraws());
}

void ReadKeys(unsigned char keys[256]) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int i = 0; i < 256; ++i) keys[i] = 0;
  for (const KeyMapping& m : kKeyMap)
    if (m.scancode < count && state[m.scancode]) keys[m.keyCode] = 1;
}

int NowMs() {
  // Starts at 1000 so that no reading is ever 0.
  const auto elapsed = std::chrono::steady_clock::now() - clockStart;
  return 1000 + static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Until the clock has moved on by ms whole ticks: a pacer that counts in the clock's milliseconds
// then wakes on the tick it aimed for, not up to a millisecond after it.
void SleepMs(int ms) {
  if (ms <= 0) return;
  const auto ticks = std::chrono::milliseconds(NowMs() - 1000 + ms);
  std::this_thread::sleep_until(clockStart + ticks);
}

int Rand(int max) { return std::uniform_int_distribution<int>(0, max)(sdl.rng); }

}  // namespace kit::platform
