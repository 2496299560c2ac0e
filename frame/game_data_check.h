// The check at start-up that the game's data is there, before any window opens.
#pragma once

#include <vector>

// True when the Model, Graph and Sound folders and every file the game loads by name are found
// where the loads look for them. Otherwise one line on stderr says what is missing (the folders,
// or the first missing file and how many more) and how to make the data, and the result is false.
bool GameDataPresent();

// Every file the game loads by name, read from the same tables its loaders read, in the order the
// check goes through them; a file that several tables name comes more than once.
std::vector<const char*> GameDataFiles();
