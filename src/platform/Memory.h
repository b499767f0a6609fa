#pragma once

namespace ordwell::platform {

// Makes the allocator give large blocks (a whole answer's text, a file's copy) their own mapping that
// goes back to the system when freed, so a long-running process does not keep the peak of its
// largest answer for the rest of its life.
void ReturnLargeBlocksWhenFreed();

// Gives the pages of freed memory back to the system. The allocator keeps what a large job freed
// (a copy of a whole text, a list of items replaced) for later use, so without this a long-lived
// window stays at the peak of its largest job.
void ReturnFreedMemory();

}  // namespace ordwell::platform
