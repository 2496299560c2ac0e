#include "frontend/preview_carousel.h"

void FreePreviewCars() {}
