#include "kit/core/base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace kit {
namespace {

// Between two looks at a file read with a check.
constexpr size_t kCheckedPieceBytes = size_t{1} << 20;

std::string Megabytes(size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

bool ReadFrom(int fd, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* error, const ReadCheck& check) {
  struct stat status;
  if (fstat(fd, &status) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    *error = "not a regular file";
    return false;
  }
  const size_t size = static_cast<size_t>(status.st_size);
  if (size > maxBytes) {
    *error = "the file is too large (" + Megabytes(size) + ", at most " + Megabytes(maxBytes) + ")";
    return false;
  }
  // Grown as the read goes: memory is only touched as far as the file is read.
  try {
    bytes->reserve(size);
  } catch (const std::bad_alloc&) {
    *error = "not enough memory for the file";
    return false;
  }
  const size_t piece = check ? kCheckedPieceBytes : size;
  while (bytes->size() < size) {
    size_t done = bytes->size();
    bytes->resize(std::min(size, done + piece));
    while (done < bytes->size()) {
      const ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        *error = got < 0 ? std::strerror(errno) : "the file shrank while it was read";
        return false;
      }
      done += static_cast<size_t>(got);
    }
    if (check && !check(*bytes, error)) return false;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* error) {
  return ReadWholeFile(path, maxBytes, bytes, error, nullptr);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* error,
                   const ReadCheck& check) {
  bytes->clear();
  error->clear();
  // Without waiting: a FIFO under an asset's name opens at once and is then refused as no file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  const bool ok = ReadFrom(fd, maxBytes, bytes, error, check);
  close(fd);
  if (!ok) std::vector<uint8_t>().swap(*bytes);
  return ok;
}

}  // namespace kit
