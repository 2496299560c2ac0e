// What the kit's image, text, drawing and view files share among themselves.
#pragma once

namespace kit {

void FreeAllImages();

}  // namespace kit
