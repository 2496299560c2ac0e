#include "race/ground_wall_contact.h"

void AlignPlayerCarToGround() {}
void AlignRivalCarToGround() {}
void CollidePlayerWithWalls() {}
void CollideRivalWithWalls() {}
void CollidePlayerWithGuideWalls() {}
void CollideRivalWithGuideWalls() {}
void CollidePlayerWithRival() {}
