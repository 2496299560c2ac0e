// The player's progress and its file.
#pragma once

int LoadSaveData();
