// Asset files read whole into memory, each kind of file with its own size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The whole file at path. False, with the reason in *error, when it cannot be opened, is not a
// regular file (a FIFO would block the load, a device would never end), holds more than maxBytes
// or cannot be read whole. Never throws: a file too big for memory is a failed read too.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace kit
