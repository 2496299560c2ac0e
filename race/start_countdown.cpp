#include "race/start_countdown.h"

void UpdateStartCountdown() {}
