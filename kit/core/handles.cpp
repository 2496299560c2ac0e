/*
 * Gives each call the next number from one static counter, starting at 1.
 */
#include "kit/core/handles.h"

namespace kit {

int NextHandle() {
  static int counter = 0;
  return ++counter;
}

}  // namespace kit
