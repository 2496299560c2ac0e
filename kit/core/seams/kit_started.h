// Whether the kit has started: the one fact of the kit's start that every module reads.
#pragma once

namespace kit {

// True between a successful DxLib_Init and DxLib_End: the renderer may be used.
bool KitStarted();

}  // namespace kit
