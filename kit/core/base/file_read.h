// Asset files read whole into memory, each kind of file with its own size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

// The whole file at path. False, with the reason in *error, when it cannot be opened, is not a
// regular file (a FIFO would block the load, a device would never end), holds more than maxBytes
// or cannot be read whole. Never throws: a file too big for memory is a failed read too.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* error);

// Looks at the bytes read so far; false, with the reason in *error, stops the read there.
using ReadCheck = std::function<bool(std::vector<uint8_t>& bytes, std::string* error)>;
// The same, read a megabyte at a time with a look at the bytes after each: a file whose start
// already shows it unusable is refused without being read whole.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* error,
                   const ReadCheck& check);

}  // namespace kit
