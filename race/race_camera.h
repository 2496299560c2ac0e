// The intro fly-around and the race camera.
#pragma once

void ResetRaceCamera();
