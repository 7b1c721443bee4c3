#include "cli/FastHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace velkaro::cli {

void PrepareLargeHeap() {
  // Let the heap grow in one large step, then ask for huge pages over that
  // step. Pages never touched cost nothing.
  constexpr std::size_t kPad = std::size_t(256) << 20;
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  ::mallopt(M_TOP_PAD, int(kPad));
  // Large blocks too come from this heap, not from mappings of their own.
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the most mallopt takes
  void* volatile probe = std::malloc(kHuge);  // volatile: the pair must not be optimised away
  std::free(probe);  // may give the top back, down to the pad
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  const std::uintptr_t from = (start + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t to = end & ~(kHuge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace velkaro::cli
