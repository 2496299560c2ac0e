// How the kit keeps the process from growing over scene after scene.
#pragma once

namespace kit {

// At start: blocks of 4 MB and more (decoded music, a course's collision data) get pages of their
// own that go back to the system when freed. By default the allocator raises that bound to the
// largest block freed so far, after which such blocks land in its heap and leave holes that the
// next scene's blocks rarely fit.
void KeepLargeBlocksApart();
// Hands the heap's free pages back to the system, after a scene's images or fonts are released.
void ReturnFreedMemory();

}  // namespace kit
