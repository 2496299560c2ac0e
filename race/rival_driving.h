// The computer car's driving, steered by the course's walls.
#pragma once

void UpdateRivalCar();
