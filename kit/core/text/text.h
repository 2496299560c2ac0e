// The text module's face to the rest of the kit. The module owns the fonts (a handle table of
// size, weight and outline), the glyph atlas they draw from (one picture the renderer shares) and
// the default face the glyphs are rendered with. It starts no thread: a glyph is rendered on the
// calling thread the first time it is drawn.
#pragma once

namespace kit {

// Frees every font and the glyphs rendered for them.
void FreeAllFonts();

}  // namespace kit
