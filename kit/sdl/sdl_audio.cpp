#include <SDL.h>

#include <cstdio>
#include <string>

#include "kit/core/seams/audio_device.h"
#include "kit/sdl/quiet_stderr.h"

namespace {

// The output. Lives for the process; OpenOutput fills it and CloseOutput empties it, after which
// SDL runs no more of the device's thread.
struct SdlAudio {
  SDL_AudioDeviceID device = 0;
  kit::audio::MixFunction mix = nullptr;
};

SdlAudio output;

void SDLCALL FillDevice(void*, Uint8* stream, int bytes) {
  output.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

namespace kit::audio {

bool OpenOutput(int rate, MixFunction mix) {
  if (output.device) return true;
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  // About 20 ms: short enough for the engine to follow the throttle.
  wanted.samples = 1024;
  wanted.callback = FillDevice;
  output.mix = mix;
  std::string failure;
  {
    const kit::QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      // No changes allowed: SDL converts to whatever the device really takes.
      output.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
      if (!output.device) {
        failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (!output.device) {
    std::fprintf(stderr, "veltrane: no sound device (%s); the game plays on without sound\n", failure.c_str());
    return false;
  }
  SDL_PauseAudioDevice(output.device, 0);
  return true;
}

void CloseOutput() {
  if (!output.device) return;
  SDL_CloseAudioDevice(output.device);
  output.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kit::audio
