#include <SDL.h>

#include <cstdio>

#include "kit/core/audio_device.h"

namespace {

SDL_AudioDeviceID device = 0;
kit::audio::MixFunction mixFunction = nullptr;

void SDLCALL FillDevice(void*, Uint8* stream, int bytes) {
  mixFunction(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

namespace kit::audio {

bool OpenOutput(int rate, MixFunction mix) {
  if (device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "veltrane: no sound: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  // About 20 ms: short enough for the engine to follow the throttle.
  wanted.samples = 1024;
  wanted.callback = FillDevice;
  mixFunction = mix;
  // No changes allowed: SDL converts to whatever the device really takes.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!device) {
    std::fprintf(stderr, "veltrane: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseOutput() {
  if (!device) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kit::audio
