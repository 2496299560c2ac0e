// The check at start-up that the game's data is there, before any window opens.
#pragma once

// True when the Model, Graph and Sound folders are found; otherwise one line on stderr says which
// are missing and how to make them, and the result is false.
bool GameDataPresent();
