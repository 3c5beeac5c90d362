#pragma once
// How the process gives memory back to the system. A scene change frees tens
// of MiB at once (decoded pictures, the driver's copies of textures, render
// targets); with the C library's defaults much of it stays resident: large
// blocks move into the heap once the allocator has seen one freed, and the
// heap only shrinks from its top.

namespace qm::platform {

// Once, at start-up: large blocks always come from (and go straight back to)
// the system, and free heap memory is returned sooner.
void returnLargeBlocksPromptly();
// After a scene change: hands free heap pages back to the system.
void releaseFreeMemory();

} // namespace qm::platform
