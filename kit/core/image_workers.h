// Image decoding on a few background threads, so that loading a scene's pictures costs the
// loading thread only the file reads.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/image.h"

namespace kit {

using PendingPixels = std::shared_future<std::shared_ptr<const ImagePixels>>;

// Decodes the bytes of the file named name (for the error line) in the background. The result is
// nullptr when the decoder rejects them; one line on stderr then names the file. The job owns
// everything it touches, so the caller may drop the future at any time.
PendingPixels DecodeInBackground(std::string name, std::vector<uint8_t> bytes);

// Finishes the queued decodes and joins the threads; the next decode starts them again.
void StopImageWorkers();

}  // namespace kit
