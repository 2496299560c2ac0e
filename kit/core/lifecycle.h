// Start and stop hooks of each part of the kit, called by DxLib_Init and DxLib_End.
#pragma once

namespace kit {

// True between a successful DxLib_Init and DxLib_End: the renderer may be used.
bool KitStarted();

// After the window exists: the renderer and fonts.
void StartGraphics();
// Frees every image and font and the renderer.
void StopGraphics();
// Frees every model.
void StopModels();
// Opens the audio device when there is one; sounds still load and time themselves without it.
void StartSound();
// Frees every sound and closes the device.
void StopSound();

}  // namespace kit
