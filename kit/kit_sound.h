// Sounds from Ogg Vorbis files, each with its own playback buffers.
#pragma once

#include "kit/kit_system.h"

#define DX_PLAYTYPE_BACK 1
#define DX_PLAYTYPE_LOOP 3

// -1 when the file is missing, truncated or corrupt.
int LoadSoundMem(const char* fileName, int bufferNum = 3, int unionHandle = -1);
// Takes the next playback buffer round-robin, stops and rewinds it and plays it once (BACK) or
// looped (LOOP, restarting at the loop position).
int PlaySoundMem(int soundHandle, int playType, int topPositionFlag = TRUE);
// Stops every buffer of the sound.
int StopSoundMem(int soundHandle);
// 1 while any buffer plays, 0 when none does, -1 for an invalid handle.
int CheckSoundMem(int soundHandle);
// 0..255 on a perceptual curve (255 full); applies at once and to later plays.
int ChangeVolumeSoundMem(int volumePal, int soundHandle);
// Playback rate in Hz; applies at once and to later plays.
int SetFrequencySoundMem(int frequencyPal, int soundHandle);
// Where a looped sound restarts, in milliseconds from the start.
int SetLoopPosSoundMem(int loopTime, int soundHandle);
// Stops and frees every sound.
int InitSoundMem(int logOutFlag = FALSE);
