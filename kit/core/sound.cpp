// Sound: not built yet; every load fails.
#include "kit/core/lifecycle.h"
#include "kit/kit_sound.h"

namespace kit {
// Both hooks do nothing, as no sound is ever loaded.
void StartSound() {}
void StopSound() {}
}  // namespace kit

int LoadSoundMem(const char*, int, int) { return -1; }
int PlaySoundMem(int, int, int) { return -1; }
int StopSoundMem(int) { return -1; }
int CheckSoundMem(int) { return -1; }
int ChangeVolumeSoundMem(int, int) { return -1; }
int SetFrequencySoundMem(int, int) { return -1; }
int SetLoopPosSoundMem(int, int) { return -1; }
// Returns 0 rather than -1: with no sound ever loaded, clearing them all has nothing to fail on.
int InitSoundMem(int) { return 0; }
