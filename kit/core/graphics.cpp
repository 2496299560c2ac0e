// Start and stop of the kit's drawing: each start begins from the default draw state.
#include "kit/core/draw_state.h"
#include "kit/core/graphics_internal.h"
#include "kit/core/image_workers.h"
#include "kit/core/lifecycle.h"

namespace kit {

void StartGraphics() { ResetDrawState(); }

void StopGraphics() {
  FreeAllFonts();
  FreeAllImages();
  StopImageWorkers();
}

}  // namespace kit
