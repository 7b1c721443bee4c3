#pragma once
// Memory for a table that is looked up all over: aligned to large pages and
// advised to use them, since a table of a large list spread over small pages
// costs a page walk on most lookups, and kept when refilled with fewer
// elements, since a fresh block of megabytes costs a page fault every few
// kilobytes. For plain data only.
#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "kit/LargePages.h"

namespace velkaro {

template <typename T>
class TLargeArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  TLargeArray() = default;
  TLargeArray(const TLargeArray&) = delete;
  TLargeArray& operator=(const TLargeArray&) = delete;
  ~TLargeArray() { release(); }

  // n copies of value.
  void Assign(std::size_t n, const T& value) {
    Resize(n);
    std::fill_n(data_, n, value);
  }
  // n elements, each what it was or unspecified: for arrays filled in full.
  void Resize(std::size_t n) {
    if (n > capacity_) {
      release();
      // A table smaller than a large page stays on small pages: a large page
      // is faulted in (and cleared) whole, and finding a free one can mean
      // the kernel compacts memory first.
      const bool large = n * sizeof(T) >= kLargePageBytes;
      align_ = large ? kLargePageBytes : alignof(std::max_align_t);
      const std::size_t bytes = large ? WholeLargePages(n * sizeof(T)) : n * sizeof(T);
      data_ = static_cast<T*>(::operator new(bytes, std::align_val_t(align_)));
      if (large) AdviseLargePages(data_, bytes);
      capacity_ = bytes / sizeof(T);
    }
    size_ = n;
  }
  void Swap(TLargeArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(align_, other.align_);
  }
  std::size_t size() const { return size_; }
  T* data() { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  void release() {
    if (data_) ::operator delete(data_, std::align_val_t(align_));
    data_ = nullptr;
    size_ = capacity_ = 0;
  }
  T* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0, align_ = 0;
};

}  // namespace velkaro
