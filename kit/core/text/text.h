// The text module's face to the rest of the kit.
#pragma once

namespace kit {

// Frees every font and the glyphs rendered for them.
void FreeAllFonts();

}  // namespace kit
