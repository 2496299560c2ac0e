// The sound output of each back end: the real one opens an audio device whose thread pulls mixed
// frames; the headless one has none.
#pragma once

namespace kit::audio {

// Fills `frames` interleaved stereo float frames; called from the device's own thread.
using MixFunction = void (*)(float* out, int frames);

// Opens the output at `rate` frames per second and starts pulling from mix; false when there is no
// device to play on.
bool OpenOutput(int rate, MixFunction mix);
// Stops pulling; no call to mix runs after it returns.
void CloseOutput();

}  // namespace kit::audio
