// The race's engine, music, brake and squeal sounds.
#pragma once

struct RaceSoundsRecord {
  int engine;
  int brake;
  int squeal;
  int hit;
  int countdown;
  int go;
  int music;
  int musicTrack;  // 0..5
};

extern RaceSoundsRecord RaceSounds;

constexpr int NoLoop = -1;

// A sound of the race, the field its handle goes to, where it loops from (ms) and its volume.
struct RaceSoundFile {
  int* handle;
  const char* file;
  int loopStart;  // NoLoop: played once
  int volume;
};

// The sounds LoadRaceSounds loads, in their order, before the music track of the race.
constexpr int RaceEffectCount = 6;
extern const RaceSoundFile RaceEffects[RaceEffectCount];
constexpr int MusicTrackCount = 6;
extern const char* const MusicFiles[MusicTrackCount];

void LoadRaceSounds();
void UpdateRaceSounds();
