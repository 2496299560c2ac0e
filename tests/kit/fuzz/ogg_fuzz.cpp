// Feeds arbitrary bytes to the sound reader as an Ogg file, then plays what it accepts through the
// mixer for three seconds, looping from an odd place at an odd rate and volume and restarted half
// way, so that the decoding thread reads, seeks and fails in it as in a race. The first byte says
// how: bit 0 makes every page's checksum good again (so changes reach the decoder instead of the
// page checks), bit 1 keeps the sound whole, the rest picks rate, volume and loop. The rest is
// the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "tests/kit/fuzz/fuzz_folder.h"
#include "tests/kit/ogg_fixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFreshFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned how = data[0];
  std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (how & 1) ResealPages(file);
  fuzzing::WriteInput("sound.ogg", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  std::string error;
  std::unique_ptr<kit::PcmStream> stream = kit::OpenOggFile("sound.ogg", &error);
  if (!stream) return 0;

  // 0 plays at the file's own rate; the mixer takes up to a million.
  static const int kRates[] = {0, 1, 7919, 22050, 44100, 96000, 384000, 1000000};
  kit::SoundMixer mixer;
  const int sound = mixer.AddStream(std::move(stream), 1 + static_cast<int>(how % 3), (how & 2) != 0);
  mixer.SetRate(sound, kRates[(how >> 2) % 8]);
  mixer.SetVolume(sound, static_cast<int>(how * 37 % 256));
  mixer.SetLoopStartMs(sound, static_cast<int>(how * 53 % 4000));
  mixer.Play(sound, true, true);
  constexpr int kBlock = 4800;
  std::vector<float> out(2 * kBlock);
  for (int block = 0; block < 30; ++block) {
    if (block == 15) mixer.Play(sound, (how & 32) != 0, true);
    mixer.WaitForStreams();
    mixer.Mix(out.data(), kBlock);
    for (float v : out)
      if (!(v >= -1.0f && v <= 1.0f)) __builtin_trap();
  }
  return 0;
}
