// Decoded images, shared between image handles and the model textures made from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// Colour pixels never change once decoded; only the glyph atlas changes in place, and it is a white
// image kept in alpha.
struct ImagePixels {
  int width = 0;
  int height = 0;
  // width * height * 4, rows top to bottom; empty for a white image, and once the renderer has
  // taken its own copy (DropColourPixels).
  mutable std::vector<uint8_t> rgba;
  std::vector<uint8_t> alpha;  // a white image's alpha alone (the glyph atlas), width * height
  uint64_t version = 0;        // bumped when pixels change in place (the glyph atlas)

  // For the renderer, once it holds the colour pixels itself: nothing reads them here after that,
  // and keeping them would hold every picture in memory twice.
  void DropColourPixels() const { std::vector<uint8_t>().swap(rgba); }
};

// An image file's whole contents, read within the images' size limit and found to be a PNG or JPEG
// whose structure is whole (ImageLooksWhole); false, with the reason in *error, otherwise.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
// A whole PNG or JPEG file in memory; nullptr when truncated or corrupt, or when its pixels do not
// fit in memory.
std::shared_ptr<const ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes);
// A PNG or JPEG file already resolved to a path, read and checked by ReadImageFile and decoded;
// nullptr, with the reason in *error, when missing, too large, truncated or corrupt.
std::shared_ptr<const ImagePixels> DecodeImageFile(const std::string& path, std::string* error);
// The pixels of a LoadGraph handle, waiting for its decode to finish; nullptr for an unknown or
// freed handle, or one whose file turned out to be corrupt while decoding.
std::shared_ptr<const ImagePixels> GetImagePixels(int graphHandle);

}  // namespace kit
