// One frame of the menu: the title, mode and course screens, then the car screens and the ticker.
#pragma once

void RunFrontEndFrame();
