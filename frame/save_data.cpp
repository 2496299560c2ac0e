/*
 * LoadSaveData reads no file and always returns 0.
 */
#include "frame/save_data.h"

int LoadSaveData() { return 0; }
