#pragma once
// Big blocks that are filled at once, backed by large pages where the system
// offers them: a list of a million entries then takes a few dozen page faults
// instead of tens of thousands.
#include <cstddef>

namespace velkaro {

// The large page of the machines we run on.
inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;

// Asks for large pages over the whole large pages inside [begin, begin + bytes);
// harmless where not supported.
void AdviseLargePages(void* begin, std::size_t bytes);

// A block of whole large pages straight from the kernel, advised as above,
// and given back to it on release: through malloc, a block freed after its
// threshold grew stays with the process, and a second big listing would find
// the first one's memory fragmented. bytes is rounded up to large pages.
// nullptr when the kernel refuses.
void* MapLargeBlock(std::size_t bytes);
void UnmapLargeBlock(void* block, std::size_t bytes);

// bytes rounded up to whole large pages.
constexpr std::size_t WholeLargePages(std::size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

}  // namespace velkaro
