#pragma once

namespace ordwell::platform {

// Makes the allocator give large blocks (a whole answer's text, a file's copy) their own mapping that
// goes back to the system when freed, so a long-running process does not keep the peak of its
// largest answer for the rest of its life.
void ReturnLargeBlocksWhenFreed();

}  // namespace ordwell::platform
