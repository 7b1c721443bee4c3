/*
 * Maps blocks aligned to large pages and asks the kernel to back them with such pages; the advice
 * is a hint whose failure is ignored.
 */
#include "kit/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace velkaro {

namespace {
constexpr std::uintptr_t kPageMask = ~(std::uintptr_t(kLargePageBytes) - 1);
}  // namespace

void AdviseLargePages(void* begin, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto at = reinterpret_cast<std::uintptr_t>(begin);
  // The start rounds up and the end down: 3 MiB from address 1 MiB gives 2 to 4 MiB. A range
  // without a whole large page leaves to at or below from, and nothing is advised.
  const auto from = (at + kLargePageBytes - 1) & kPageMask;
  const auto to = (at + bytes) & kPageMask;
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)begin, (void)bytes;
#endif
}

void* MapLargeBlock(std::size_t bytes) {
  const std::size_t size = WholeLargePages(bytes);
  // Mapped one page more than asked, so a start on a page boundary can be cut out.
  void* mapped = ::mmap(nullptr, size + kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto at = reinterpret_cast<std::uintptr_t>(mapped);
  const auto begin = (at + kLargePageBytes - 1) & kPageMask;
  if (begin > at) ::munmap(mapped, begin - at);
  // What is left of the spare page: a start 1 MiB past a boundary loses 1 MiB in front and 1 MiB
  // here.
  const std::uintptr_t tail = at + size + kLargePageBytes - (begin + size);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(begin + size), tail);
  AdviseLargePages(reinterpret_cast<void*>(begin), size);
  return reinterpret_cast<void*>(begin);
}

void UnmapLargeBlock(void* block, std::size_t bytes) {
  if (block) ::munmap(block, WholeLargePages(bytes));
}

}  // namespace velkaro
