/*
 * Advises the kernel to back a block with large pages, where the platform defines that advice.
 */
#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace velkaro {

void AdviseLargePages(void* begin, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kPage = std::uintptr_t{1} << 21;
  // Rounds inward: a block from 3 to 9 MiB gets advice for 4 to 8.
  const auto from = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kPage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)begin, (void)bytes;
#endif
}

}  // namespace velkaro
