#include "kit/core/base/handles.h"

namespace kit {

int NextHandle() {
  // The last handle given out. Lives for the process and is never reset, not even by DxLib_End.
  static int counter = 0;
  return ++counter;
}

}  // namespace kit
