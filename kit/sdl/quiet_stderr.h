// The libraries below SDL (ALSA while SDL looks for a sound device, the display protocols' own
// clients while it looks for a display) print their own errors on standard error: without a device
// a player would see a screenful of them. A QuietStderr sends standard error to /dev/null for as
// long as it lives; the kit then tells the outcome itself, in one line, once it is back.
#pragma once

namespace kit {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace kit
