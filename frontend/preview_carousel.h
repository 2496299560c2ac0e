// The rotating 3D preview of the cars of one handling type.
#pragma once

void FreePreviewCars();
