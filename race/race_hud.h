// The race's 2D overlay: frame rate, times, names, time left and banners.
#pragma once

void DrawRaceHud();
