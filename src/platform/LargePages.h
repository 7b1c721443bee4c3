#pragma once
// A hint for big blocks that are filled at once: backed by large pages where
// the system offers them, a list of a million entries takes a few dozen page
// faults instead of tens of thousands.
#include <cstddef>

namespace velkaro {

// For the whole 2 MiB pages inside [begin, begin + bytes); harmless where not
// supported.
void AdviseLargePages(void* begin, std::size_t bytes);

}  // namespace velkaro
