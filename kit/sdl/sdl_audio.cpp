#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit/core/seams/audio_device.h"

namespace {

// The output. Lives for the process; OpenOutput fills it and CloseOutput empties it, after which
// SDL runs no more of the device's thread.
struct SdlAudio {
  SDL_AudioDeviceID device = 0;
  kit::audio::MixFunction mix = nullptr;
};

SdlAudio output;

// The sound libraries below SDL (ALSA above all) print their own errors while SDL looks for a
// device: without one a player would see a screenful of them. Standard error goes to /dev/null for
// that long; the game tells the outcome itself, in one line, once it is back.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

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
    QuietStderr quiet;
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
