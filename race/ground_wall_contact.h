// What keeps both cars on the course: the road under them, the walls, the guide walls and the
// player car's contact with the computer car's body.
#pragma once

void AlignPlayerCarToGround();
void AlignRivalCarToGround();
void CollidePlayerWithWalls();
void CollideRivalWithWalls();
void CollidePlayerWithGuideWalls();
void CollideRivalWithGuideWalls();
void CollidePlayerWithRival();
