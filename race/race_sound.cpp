#include "race/race_sound.h"

#include "kit/kit.h"
#include "race/engine_gearbox.h"
#include "race/meter_map.h"
#include "race/race_state.h"
#include "records/key_counts.h"

RaceSoundsRecord RaceSounds;

const RaceSoundFile RaceEffects[] = {
    {&RaceSounds.engine, "Sound\\engine1.ogg", 1000, 255},
    {&RaceSounds.brake, "Sound\\brake.ogg", 600, 40},
    {&RaceSounds.squeal, "Sound\\squeal.ogg", 600, 25},
    {&RaceSounds.hit, "Sound\\hit.ogg", NoLoop, 255},
    {&RaceSounds.countdown, "Sound\\Count123.ogg", NoLoop, 255},
    {&RaceSounds.go, "Sound\\CountGO!.ogg", NoLoop, 255},
};

const char* const MusicFiles[] = {
    "Sound\\11 Raruzaza.ogg",
    "Sound\\12 VAV UVARO.ogg",
    "Sound\\13 色彩 -shikisai-.ogg",
    "Sound\\14 Dovoduv ed Oduzidizid.ogg",
    "Sound\\15 something great.ogg",
    "Sound\\16 Didu Zadiz Edo Devovo ~キミに黄金の夕焼けが見えるか~.ogg",
};

namespace {

// Where each track picks up again after its end, past its intro.
const int MusicLoopStarts[MusicTrackCount] = {21304, 23286, 13544, 10739, 1486, 38997};

int LoadRaceSound(const char* file, int loopStart, int volume) {
  const int sound = LoadSoundMem(file, 3);
  if (loopStart != NoLoop) SetLoopPosSoundMem(loopStart, sound);
  ChangeVolumeSoundMem(volume, sound);
  return sound;
}

// A sound that failed to load answers -1 here, so it is never started.
void KeepLooping(int sound) {
  if (CheckSoundMem(sound) == 0) PlaySoundMem(sound, DX_PLAYTYPE_LOOP, TRUE);
}

void LoopWhile(bool condition, int sound) {
  if (condition) {
    KeepLooping(sound);
  } else {
    StopSoundMem(sound);
  }
}

}  // namespace

void LoadRaceSounds() {
  for (const RaceSoundFile& sound : RaceEffects) *sound.handle = LoadRaceSound(sound.file, sound.loopStart, sound.volume);
  const int track = RaceSounds.musicTrack;
  if (track >= 0 && track < MusicTrackCount) {
    RaceSounds.music = LoadRaceSound(MusicFiles[track], MusicLoopStarts[track], 110);
  } else {
    RaceSounds.music = -1;
  }
}

void UpdateRaceSounds() {
  // The end sequences have stopped the engine and the music for good.
  if (RaceState.finishPhase >= FINISH_CLOSING_IN || RaceState.raceOutPhase >= RACE_OUT_CLOSING_IN) return;

  // The engine follows last frame's needle: the meter draws after the sounds.
  const double frequency = 64100.0 - (6.5 - HudAssets.needleAngle) * 5263.0;
  SetFrequencySoundMem(static_cast<int>(frequency), RaceSounds.engine);
  KeepLooping(RaceSounds.engine);
  KeepLooping(RaceSounds.music);

  if (RaceState.raceOver != 0 || RaceState.startHold != 0) return;

  const bool fast = DriveState.kmh > 80.0f;
  LoopWhile(KeyHeld(KEY_INPUT_Z) && fast, RaceSounds.brake);
  // The same conditions as the tyre smoke: a drift, or steering at the limit at speed.
  const bool steeringAtLimit =
      DriveState.steerLimit <= DriveState.steerLeft || DriveState.steerLimit <= DriveState.steerRight;
  LoopWhile(DriveState.driftLeft == 1 || DriveState.driftRight == 1 || (fast && steeringAtLimit), RaceSounds.squeal);
}
