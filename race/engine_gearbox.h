// The player car's engine and gearbox.
#pragma once

void ResetPlayerDrive();
void UpdateEngineAndGears();
