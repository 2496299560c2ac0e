// Where the game's data is found.
#pragma once

// 1 when a folder of this name (letter case aside) is in the working directory or beside the
// program's executable, where every asset load also looks; 0 otherwise.
int CheckAssetFolder(const char* folderName);

// 1 when a file of this name is found where the asset loads look for it, by the same rules
// (backslashes as separators, each component without regard to ASCII letter case, the working
// directory first and then beside the program's executable); -1 when none is, but the name is
// there as something the loads refuse (a folder, a FIFO or device, links that go round in a
// circle); 0 when the name is not there at all (a link that leads to nothing included).
int CheckAssetFile(const char* fileName);
