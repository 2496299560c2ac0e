// The race's engine, music, brake and squeal sounds.
#pragma once

void LoadRaceSounds();
void UpdateRaceSounds();
