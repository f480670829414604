#pragma once

#include <cstddef>

namespace tavo {

// Prepares the calling thread's heap for about `bytes` of new allocations: large blocks (file
// contents, pictures) are served from the heap instead of fresh mappings, freed memory stays in
// the process for the next allocation instead of going back to the system, and the next `bytes`
// of the heap are backed by large (2 MB) pages where the system gives them on request.
//
// Opening a project of 200 pages fills about 25,000 small objects and several buffers of the
// file's size; with 4 KB pages each first touch of a page is a page fault, which on virtual
// machines costs 20-30 microseconds and then outweighs the work itself. Nothing is touched here:
// memory that is never used costs no physical pages. Without glibc on Linux this does nothing.
void prepareHeap(std::size_t bytes);

} // namespace tavo
