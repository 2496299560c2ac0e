// Kit loads end in a handle or a refusal, never in an exception: running out of memory or threads
// while loading one file must not end the game.
#pragma once

#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace kit {

// load(), or `failed` with one line naming the file when it throws.
template <typename T, typename Load>
T GuardLoad(const char* kind, const std::string& name, T failed, Load load) {
  try {
    return load();
  } catch (const std::exception& e) {
    const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    std::fprintf(stderr, "veltrane: cannot load %s \"%s\" (%s)\n", kind, name.c_str(),
                 memory ? "not enough memory" : e.what());
  }
  return failed;
}

}  // namespace kit
