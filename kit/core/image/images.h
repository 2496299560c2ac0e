// The image module's face to the rest of the kit: decoded pictures by file or by LoadGraph handle.
#pragma once

#include <memory>
#include <string>

#include "kit/core/seams/image_pixels.h"

namespace kit {

// A PNG or JPEG file already resolved to a path, read, checked and decoded on the calling thread;
// nullptr, with the reason in *error, when it is missing, too large, beyond the picture budget,
// truncated or corrupt.
std::shared_ptr<ImagePixels> DecodeImageFile(const std::string& path, std::string* error);
// The pixels of a LoadGraph handle, waiting for its decode to finish; nullptr for an unknown or
// freed handle, or one whose file turned out to be corrupt while decoding.
std::shared_ptr<ImagePixels> GetImagePixels(int graphHandle);

// Frees every image and joins the decoding threads; the next load starts them again.
void StopImages();

}  // namespace kit
