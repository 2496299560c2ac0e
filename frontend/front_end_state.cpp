/*
 * The one menu state every screen shares; InitFrontEnd sets it each pass.
 */
#include "frontend/front_end_state.h"

FrontEndStateRecord FrontEndState;
