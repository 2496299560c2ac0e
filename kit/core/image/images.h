// The image module's face to the rest of the kit: decoded pictures by file or by LoadGraph handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/seams/image_pixels.h"

namespace kit {

// An image file's whole contents, read within the images' size limit and found to be a PNG or JPEG
// whose structure is whole (ImageLooksWhole); false, with the reason in *error, otherwise.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
// A whole PNG or JPEG file in memory; nullptr when truncated or corrupt, or when its pixels do not
// fit in memory.
std::shared_ptr<ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes);
// A PNG or JPEG file already resolved to a path, read and checked by ReadImageFile and decoded;
// nullptr, with the reason in *error, when missing, too large, truncated or corrupt.
std::shared_ptr<ImagePixels> DecodeImageFile(const std::string& path, std::string* error);
// The pixels of a LoadGraph handle, waiting for its decode to finish; nullptr for an unknown or
// freed handle, or one whose file turned out to be corrupt while decoding.
std::shared_ptr<ImagePixels> GetImagePixels(int graphHandle);

// Frees every image and joins the decoding threads; the next load starts them again.
void StopImages();

}  // namespace kit
