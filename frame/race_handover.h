// The hand-over between the menus and the race: what each side loads and what is freed after it.
#pragma once

// Frees the menu's preview cars and every image, font and sound, the title music included.
void ReleaseFrontEnd();
// The race set-up from RaceSettings, in the order its steps depend on.
void SetUpRace();
// Frees what a pass loaded: the race's models, then every image, sound and font.
void ReleaseRace();
