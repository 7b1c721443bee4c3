#pragma once
// A run over a hundred thousand files touches tens of megabytes of fresh heap;
// in a new process every 4 KiB page of it costs a fault. Backing the heap with
// huge pages where the system offers them takes most of that cost away.
namespace velkaro::cli {

// Call once at start, before the big allocations. Harmless where huge pages
// are not offered.
void PrepareLargeHeap();

}  // namespace velkaro::cli
