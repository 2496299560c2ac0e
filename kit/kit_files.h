// Where the game's data is found.
#pragma once

// 1 when a folder of this name (letter case aside) is in the working directory or beside the
// program's executable, where every asset load also looks; 0 otherwise.
int CheckAssetFolder(const char* folderName);
