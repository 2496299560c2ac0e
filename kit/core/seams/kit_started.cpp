#include "kit/core/seams/kit_started.h"

namespace kit {
namespace {

// Lives for the process; set by DxLib_Init, cleared by DxLib_End.
bool started = false;

}  // namespace

bool KitStarted() { return started; }

void SetKitStarted(bool value) { started = value; }

}  // namespace kit
