#include "frontend/front_end_setup.h"

RaceSettingsRecord RaceSettings;
FrontEndStateRecord FrontEndState;

void InitFrontEnd() {}
