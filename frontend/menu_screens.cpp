#include "frontend/menu_screens.h"

void RunFrontEndFrame() {}
