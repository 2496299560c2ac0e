// The program: start-up, the outer loop with the menus and the race, and shutdown.
#pragma once

// -1 when the kit cannot start, otherwise 0 after the kit has been shut down.
int WinMain();
