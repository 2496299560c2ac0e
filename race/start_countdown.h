// The countdown that gives GO.
#pragma once

void UpdateStartCountdown();
