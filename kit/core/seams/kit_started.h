// Whether the kit has started: the one fact of the kit's start that every module reads. Kept here,
// below the modules, so that reading it ties none of them to the start and end that set it.
#pragma once

namespace kit {

// True between a successful DxLib_Init and DxLib_End: the renderer may be used.
bool KitStarted();
// For DxLib_Init and DxLib_End alone.
void SetKitStarted(bool started);

}  // namespace kit
