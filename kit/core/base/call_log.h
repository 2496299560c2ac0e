// A record of the kit calls that draw, play or change the view, kept only while the headless back
// end runs, so tests can read a frame as the list of what it asked for.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kit {

struct KitCall {
  KitCall() = default;
  KitCall(const char* name) : op(name) {}

  std::string op;        // the operation's name, e.g. "DrawExtendGraph"
  int handle = 0;        // the image, font, model or sound it names
  int i[8] = {};         // integer arguments in their order (coordinates, flags, ...)
  float f[8] = {};       // float arguments in their order (vector parts, distances, ...)
  unsigned colour = 0;
  std::string text;      // formatted text or file name
};

void EnableCallLog(bool enabled);
// Records one call while the log is on: the operation, the handle it names, its integer and float
// arguments in their order (the first eight of each), a colour and a text.
void LogCall(const char* op, int handle = 0, std::initializer_list<int> ints = {},
             std::initializer_list<float> floats = {}, unsigned colour = 0, const char* text = nullptr);
const std::vector<KitCall>& LoggedCalls();
void ClearCallLog();

}  // namespace kit
