// The player car's steering and drift, with its contacts, pose and movement.
#pragma once

void UpdatePlayerCar();
