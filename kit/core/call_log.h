// A record of the kit calls that draw, play or change the view, kept only while the headless back
// end runs, so tests can read a frame as the list of what it asked for.
#pragma once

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

bool CallLogEnabled();
void EnableCallLog(bool enabled);
void LogCall(const KitCall& call);
const std::vector<KitCall>& LoggedCalls();
void ClearCallLog();

}  // namespace kit
