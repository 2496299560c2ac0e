// The image module's face to the rest of the kit: decoded pictures by file or by LoadGraph handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/seams/image_pixels.h"

namespace kit {

// A file's whole contents; empty when it cannot be read.
std::vector<uint8_t> ReadImageFile(const std::string& path);
// A whole PNG or JPEG file in memory; nullptr when truncated or corrupt.
std::shared_ptr<const ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes);
// A PNG or JPEG file already resolved to a path; nullptr when missing, truncated or corrupt.
std::shared_ptr<const ImagePixels> DecodeImageFile(const std::string& path);
// The pixels of a LoadGraph handle, waiting for its decode to finish; nullptr for an unknown or
// freed handle, or one whose file turned out to be corrupt while decoding.
std::shared_ptr<const ImagePixels> GetImagePixels(int graphHandle);

// Frees every image and joins the decoding threads; the next load starts them again.
void StopImages();

}  // namespace kit
