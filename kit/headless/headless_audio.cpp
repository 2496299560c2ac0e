#include "kit/core/seams/audio_device.h"

// Tests hear nothing: sounds run on the scripted clock instead of a device.
namespace kit::audio {

bool OpenOutput(int, MixFunction) { return false; }
void CloseOutput() {}

}  // namespace kit::audio
