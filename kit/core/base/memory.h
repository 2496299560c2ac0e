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
// time costs a system call and fresh pages frame after frame. ReturnFreedMemoryIfDue still hands
// it back between scenes.
void KeepLargeBlocksApart();
// After a scene's images or fonts are released: the heap's free pages are to go back to the
// system. That takes milliseconds (each page range is unmapped on every core the process ran on),
// which a scene being set up cannot spare, so it waits for ReturnFreedMemoryIfDue.
void ReturnFreedMemoryLater();
// Hands the free pages back if they are due; for a frame's spare time.
void ReturnFreedMemoryIfDue();

}  // namespace kit
