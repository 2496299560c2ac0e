// The check at start-up that the game's data is there, before any window opens.
#pragma once

#include <vector>

// False when the game cannot be played: a Model, Graph or Sound folder is missing, or a course
// model is (a race without its road could only end when its time runs out); one line on stderr
// then says what is missing and how to get the data back. Any other file the game loads by name
// that is not where the loads look is named in one line (the first of them, and how many more),
// and the result is true: the game plays on without that picture, sound or model.
bool GameDataPlayable();

// Every file the game loads by name, read from the same tables its loaders read, in the order the
// check goes through them; a file that several tables name comes more than once.
std::vector<const char*> GameDataFiles();
