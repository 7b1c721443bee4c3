#include "kit/TextStore.h"

#include <algorithm>
#include <cstring>

#include "kit/LargePages.h"

namespace velkaro {

namespace {
// Blocks double up to large pages' size: a small list keeps little, a million
// names take a few dozen blocks, each faulted in a page at a time.
constexpr std::size_t kFirstBlock = std::size_t(16) << 10;
}  // namespace

std::string_view TTextStore::Keep(std::string_view bytes) { return Keep(bytes, {}); }

std::string_view TTextStore::Keep(std::string_view first, std::string_view second) {
  const std::size_t size = first.size() + second.size();
  if (size == 0) return {};
  if (static_cast<std::size_t>(end_ - next_) < size) next(size);
  char* at = next_;
  // An empty view may point nowhere, which memcpy must not be handed even for no bytes.
  if (!first.empty()) std::memcpy(at, first.data(), first.size());
  if (!second.empty()) std::memcpy(at + first.size(), second.data(), second.size());
  next_ += size;
  return {at, size};
}

void TTextStore::next(std::size_t atLeast) {
  // A kept block after the current one is taken when the text fits.
  std::size_t i = next_ ? current_ + 1 : 0;
  while (i < blocks_.size() && blocks_[i].size < atLeast) ++i;
  if (i >= blocks_.size()) {
    const std::size_t grown = blocks_.empty() ? kFirstBlock : std::min(kLargePageBytes, blocks_.back().size * 2);
    const std::size_t size = std::max(atLeast, grown);
    char* bytes = size >= kLargePageBytes ? static_cast<char*>(MapLargeBlock(size)) : nullptr;
    const bool mapped = bytes != nullptr;
    if (!mapped) bytes = new char[size];  // a small block, or no mapping to be had
    blocks_.push_back({bytes, size, mapped});
    i = blocks_.size() - 1;
  }
  current_ = i;
  next_ = blocks_[i].bytes;
  end_ = next_ + blocks_[i].size;
}

void TTextStore::Clear() {
  current_ = 0;
  next_ = end_ = nullptr;
}

void TTextStore::Release() {
  for (const TBlock& block : blocks_) {
    if (block.mapped) {
      UnmapLargeBlock(block.bytes, block.size);
    } else {
      delete[] block.bytes;
    }
  }
  blocks_.clear();
  Clear();
}

std::size_t TTextStore::Capacity() const {
  std::size_t total = 0;
  for (const TBlock& block : blocks_) total += block.size;
  return total;
}

}  // namespace velkaro
