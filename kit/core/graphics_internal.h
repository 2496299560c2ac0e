// What the kit's image, text, drawing and view files share among themselves.
#pragma once

namespace kit {

void FreeAllImages();
// Frees every font and the glyphs rendered for them.
void FreeAllFonts();

}  // namespace kit
