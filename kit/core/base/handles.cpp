#include "kit/core/base/handles.h"

namespace kit {

int NextHandle() {
  static int counter = 0;
  return ++counter;
}

}  // namespace kit
