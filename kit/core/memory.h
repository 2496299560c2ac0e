// How the kit keeps the process from growing over scene after scene.
#pragma once

namespace kit {

// At start: blocks of 256 KB and more (decoded pictures and the renderer's copies of them, decoded
// music, a course's collision data) get pages of their own that go back to the system when freed.
// By default the allocator raises that bound to the largest block freed so far, after which such
// blocks land in its heaps (one per thread that allocates, the picture decoders' included) and
// leave holes there that stay resident and that the next scene's blocks rarely fit. Nothing of
// that size is allocated frame by frame. The free end of a heap is kept up to 4 MB: the renderer
// takes and frees a few hundred KB there every frame, and handing that back to the system each
// time costs a system call and fresh pages frame after frame. ReturnFreedMemory still hands it
// back between scenes.
void KeepLargeBlocksApart();
// Hands the heap's free pages back to the system, after a scene's images or fonts are released.
void ReturnFreedMemory();

}  // namespace kit
