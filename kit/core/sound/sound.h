// The sound module's face to the rest of the kit: its start and stop.
#pragma once

namespace kit {

// Opens the audio device when there is one; sounds still load and time themselves without it.
void StartSound();
// Frees every sound and closes the device.
void StopSound();

}  // namespace kit
