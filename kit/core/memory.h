// How the kit keeps the process from growing over scene after scene.
#pragma once

namespace kit {

// At start: blocks of 4 MB and more (decoded music, a course's collision data) get pages of their
// own that go back to the system when freed. By default the allocator raises that bound to the
// largest block freed so far, after which such blocks land in its heap and leave holes that the
// next scene's blocks rarely fit.
void KeepLargeBlocksApart();
// After a scene's images or fonts are released: the heap's free pages are to go back to the
// system. That takes milliseconds (each page range is unmapped on every core the process ran on),
// which a scene being set up cannot spare, so it waits for ReturnFreedMemoryIfDue.
void ReturnFreedMemoryLater();
// Hands the free pages back if they are due; for a frame's spare time.
void ReturnFreedMemoryIfDue();

}  // namespace kit
