// What the fuzz targets that read files share: each input becomes the file the reader opens, in
// a folder of the target's own (in memory where the system has such a folder), removed at exit.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzzing {

// Makes a fresh folder the working directory; call from LLVMFuzzerInitialize.
inline void EnterFreshFolder() {
  static std::string folder;
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(base) + "/veltrane-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0) {
      folder = pattern;
      std::atexit([] { std::filesystem::remove_all(folder); });
      return;
    }
  }
  std::abort();
}

inline void WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

}  // namespace fuzzing
