#pragma once
// Bytes kept in bulk for texts that views point at: appended in blocks that
// never move, so every view handed out stays valid until Clear.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace velkaro {

class TTextStore {
 public:
  TTextStore() = default;
  TTextStore(const TTextStore&) = delete;
  TTextStore& operator=(const TTextStore&) = delete;
  ~TTextStore() { Release(); }
  void Swap(TTextStore& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(current_, other.current_);
    std::swap(next_, other.next_);
    std::swap(end_, other.end_);
  }

  // A copy of bytes that lives until Clear, Release or the store's end.
  std::string_view Keep(std::string_view bytes);
  // first and second one after the other, as one text.
  std::string_view Keep(std::string_view first, std::string_view second);
  // Drops every text kept; the blocks stay, to be filled again without a
  // page fault every few kilobytes.
  void Clear();
  // Drops every text and gives the blocks back.
  void Release();
  // Bytes taken by the blocks.
  std::size_t Capacity() const;

 private:
  struct TBlock {
    char* bytes;
    std::size_t size;
    bool mapped;
  };
  void next(std::size_t atLeast);

  std::vector<TBlock> blocks_;
  std::size_t current_ = 0;  // the block being filled, when there is one
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace velkaro
