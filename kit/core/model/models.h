// The model module's face to the rest of the kit. The module owns the loaded models (one handle
// table of Model records, model_store.h: each file's frames and meshes, its materials with their
// decoded textures, the collision snapshots the queries use) and the capsule query lists handed to
// the game. It starts no thread: a model and its textures load on the calling thread.
#pragma once

namespace kit {

// How many models are loaded and not yet deleted, for the headless back end's tests.
int LiveModelCount();
// Frees every model.
void StopModels();

}  // namespace kit
