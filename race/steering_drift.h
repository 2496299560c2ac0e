// The player car's steering and drift, with its contacts, pose and movement.
#pragma once

// Starts a drift after a brake tap while steering; called by the engine step while the race runs.
void DetectDriftStart();
void UpdatePlayerCar();
