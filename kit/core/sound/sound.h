// The sound module's face to the rest of the kit: its start and stop. The module owns one mixer
// (sound_mixer.h), which holds every loaded sound with its playback buffers, and the link to the
// audio device. Its threads: the mixer's decoding thread, started by the first sound loaded and
// joined by StopSound, and where there is a device, the device's thread, which mixes and which
// StopSound ends before the mixer goes.
#pragma once

namespace kit {

// Opens the audio device when there is one; sounds still load and time themselves without it.
void StartSound();
// Frees every sound and closes the device.
void StopSound();

}  // namespace kit
