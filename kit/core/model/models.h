// The model module's face to the rest of the kit.
#pragma once

namespace kit {

// How many models are loaded and not yet deleted.
int LiveModelCount();
// Frees every model.
void StopModels();

}  // namespace kit
