// Image decoding on a few background threads, so that loading a scene's pictures costs the
// loading thread only the file reads.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/seams/image_pixels.h"

namespace kit {

struct DecodeJob;

// One image's decode, owned by its handle; used from the loading thread only. Whoever gets to a
// queued decode first does it: a worker, or the loading thread when it needs the pixels before
// any worker has started on them.
class PendingImage {
 public:
  // Queues the bytes of the file named name (kept for the error line).
  PendingImage(std::string name, std::vector<uint8_t> bytes);
  PendingImage(const PendingImage&) = delete;
  PendingImage& operator=(const PendingImage&) = delete;
  // Drops the decode if it has not started, else waits for it.
  ~PendingImage();

  // nullptr when the decoder rejects the bytes; one line on stderr then names the file.
  std::shared_ptr<ImagePixels> Pixels();

 private:
  std::shared_ptr<DecodeJob> job_;
  std::shared_future<std::shared_ptr<ImagePixels>> result_;
};

// Finishes the queued decodes and joins the threads; the next decode starts them again.
void StopImageWorkers();

}  // namespace kit
