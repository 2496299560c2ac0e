// An image file read and looked over on the loading thread: cheap enough to do there, so that a
// file the decoders would refuse or spend long on is refused at once, with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The file's whole contents, within the picture file limit, when it is a PNG whose header is intact,
// whose chunks run whole up to the end chunk and whose compressed pixels could hold the size its
// header gives, or a JPEG whose markers and scans run whole up to the end marker; and when the
// picture is within the pixel budget and a JPEG within the scan bound. False, with the reason in
// *error, otherwise. Damage inside the compressed pixels is left for the decoder to find.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace kit
