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

void LoadRaceSounds();
void UpdateRaceSounds();
