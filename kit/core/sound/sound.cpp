// Sounds: decoded on the mixer's own thread (short ones whole right after loading, long ones while
// they play), so loading costs little more than opening the file; mixed on the audio device's
// thread. Without a device the playback buffers follow the kit's clock, so a sound still ends when
// it would have been heard to.
#include <cstdio>
#include <memory>
#include <string>

#include "kit/core/base/call_log.h"
#include "kit/core/base/load_guard.h"
#include "kit/core/base/paths.h"
#include "kit/core/seams/audio_device.h"
#include "kit/core/seams/kit_started.h"
#include "kit/core/seams/platform.h"
#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound.h"
#include "kit/core/sound/sound_mixer.h"
#include "kit/kit_sound.h"

namespace {

// Shorter sounds are kept whole once decoded; longer ones (music) only around where they play:
// a whole music track would keep megabytes that only a second of play needs at a time.
constexpr size_t kStreamAfterSeconds = 5;

// The sound module. The record lives for the process and is never destroyed, so that a device
// left open at exit never mixes from a destroyed record. Its mixer is made by StartSound or the
// first sound call and destroyed by StopSound once the device is closed, which joins the mixer's
// decoding thread.
struct SoundModule {
  std::unique_ptr<kit::SoundMixer> mixer;
  bool deviceOpen = false;
  // Without a device: whether clockMs holds the clock of the last sound call.
  bool clockStarted = false;
  int clockMs = 0;
};

SoundModule& Module() {
  static SoundModule* module = new SoundModule;
  return *module;
}

kit::SoundMixer& Mixer() {
  SoundModule& module = Module();
  if (!module.mixer) module.mixer = std::make_unique<kit::SoundMixer>();
  return *module.mixer;
}

void MixForDevice(float* out, int frames) { Module().mixer->Mix(out, frames); }

// Without a device nothing pulls the buffers along; they move on by the time passed since the
// last sound call instead.
void FollowClock() {
  SoundModule& module = Module();
  if (module.deviceOpen) return;
  const int now = kit::platform::NowMs();
  if (module.clockStarted && now > module.clockMs) {
    Mixer().Advance(static_cast<int64_t>(now - module.clockMs) * kit::SoundMixer::kOutputRate / 1000);
  }
  module.clockMs = now;
  module.clockStarted = true;
}

}  // namespace

namespace kit {

void StartSound() {
  // The mixer is made before the device opens: the device's thread mixes from its first moment.
  Mixer();
  SoundModule& module = Module();
  module.clockStarted = false;
  module.deviceOpen = audio::OpenOutput(SoundMixer::kOutputRate, MixForDevice);
}

void StopSound() {
  audio::CloseOutput();
  SoundModule& module = Module();
  module.deviceOpen = false;
  module.mixer.reset();
}

}  // namespace kit

int LoadSoundMem(const char* fileName, int bufferNum, int) {
  const std::string name = fileName ? fileName : "";
  const int handle = kit::GuardLoad("sound", name, -1, [&] {
    const std::string path = kit::ResolveAssetPath(name);
    std::string error = "no such file";
    std::unique_ptr<kit::PcmStream> stream;
    if (!path.empty()) stream = kit::OpenOggFile(path, &error);
    if (!stream) {
      std::fprintf(stderr, "veltrane: cannot load sound \"%s\": %s\n", name.c_str(), error.c_str());
      return -1;
    }
    const bool keepWhole = stream->FrameCount() <= kStreamAfterSeconds * static_cast<size_t>(stream->SampleRate());
    FollowClock();
    return Mixer().AddStream(std::move(stream), bufferNum, keepWhole);
  });
  kit::LogCall("LoadSoundMem", handle, {bufferNum}, {}, 0, name.c_str());
  return handle;
}

int PlaySoundMem(int soundHandle, int playType, int topPositionFlag) {
  kit::LogCall("PlaySoundMem", soundHandle, {playType, topPositionFlag});
  FollowClock();
  return Mixer().Play(soundHandle, playType == DX_PLAYTYPE_LOOP, topPositionFlag != FALSE);
}

int StopSoundMem(int soundHandle) {
  kit::LogCall("StopSoundMem", soundHandle);
  FollowClock();
  return Mixer().Stop(soundHandle);
}

int CheckSoundMem(int soundHandle) {
  FollowClock();
  return Mixer().Check(soundHandle);
}

int ChangeVolumeSoundMem(int volumePal, int soundHandle) {
  kit::LogCall("ChangeVolumeSoundMem", soundHandle, {volumePal});
  FollowClock();
  return Mixer().SetVolume(soundHandle, volumePal);
}

int SetFrequencySoundMem(int frequencyPal, int soundHandle) {
  kit::LogCall("SetFrequencySoundMem", soundHandle, {frequencyPal});
  FollowClock();
  return Mixer().SetRate(soundHandle, frequencyPal);
}

int SetLoopPosSoundMem(int loopTime, int soundHandle) {
  kit::LogCall("SetLoopPosSoundMem", soundHandle, {loopTime});
  FollowClock();
  return Mixer().SetLoopStartMs(soundHandle, loopTime);
}

int InitSoundMem(int) {
  kit::LogCall("InitSoundMem");
  Mixer().Clear();
  return 0;
}
