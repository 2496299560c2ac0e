// Where the game's data is found.
#pragma once

// 1 when a folder of this name (letter case aside) is in the working directory or beside the
// program's executable, where every asset load also looks; 0 otherwise.
int CheckAssetFolder(const char* folderName);

// 1 when a file of this name is found where the asset loads look for it, by the same rules
// (backslashes as separators, each component without regard to ASCII letter case, the working
// directory first and then beside the program's executable); 0 otherwise.
int CheckAssetFile(const char* fileName);
