#pragma once
// Texts as they enter the program and as an entry keeps them: UpToNul, and
// TEntryText, one text column of an entry.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace velkaro {

// Where a text enters the program (set file, settings file, an edit of the
// window) it ends at its first NUL byte: no file name can hold one, and a path
// cut short there by the system would name another file.
inline std::string UpToNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

// An entry made on its own owns its bytes; the entry list points its entries
// at bytes it keeps in bulk instead (the listing's block of names, the
// preview's text store), since a million entries with three heap strings each
// cost a third of a gigabyte and a million allocations per listing.
class TEntryText {
 public:
  TEntryText() = default;
  explicit TEntryText(std::string_view bytes) { own(bytes); }
  TEntryText(const TEntryText& other) {
    if (other.owned_) {
      own(other.view());
    } else {
      refer(other.view());
    }
  }
  TEntryText(TEntryText&& other) noexcept
      : data_(std::exchange(other.data_, "")), size_(std::exchange(other.size_, 0)),
        owned_(std::exchange(other.owned_, false)) {}
  TEntryText& operator=(const TEntryText& other) {
    if (this == &other) return *this;
    if (other.owned_) return assign(other.view());
    Refer(other.view());
    return *this;
  }
  TEntryText& operator=(TEntryText&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, "");
      size_ = std::exchange(other.size_, 0);
      owned_ = std::exchange(other.owned_, false);
    }
    return *this;
  }
  // A copy of the bytes, owned by this text.
  TEntryText& operator=(std::string_view bytes) { return assign(bytes); }
  TEntryText& operator=(const std::string& bytes) { return assign(bytes); }
  TEntryText& operator=(const char* bytes) { return assign(bytes); }
  ~TEntryText() { release(); }

  TEntryText& assign(std::string_view bytes) {
    if (owned_ && bytes.size() <= size_) {
      // Our own buffer; an empty view may point nowhere, which memmove must not see.
      if (!bytes.empty()) std::memmove(const_cast<char*>(data_), bytes.data(), bytes.size());
      size_ = static_cast<std::uint32_t>(bytes.size());
      return *this;
    }
    TEntryText copy(bytes);  // bytes may be our own
    return *this = std::move(copy);
  }
  // Points at bytes someone else keeps for as long as this text shows them.
  void Refer(std::string_view bytes) {
    release();
    refer(bytes);
  }

  std::string_view view() const { return {data_, size_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return data_[i]; }
  bool Owned() const { return owned_; }

  friend bool operator==(const TEntryText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TEntryText& a, const TEntryText& b) { return a.view() == b.view(); }
  friend std::string operator+(const std::string& a, const TEntryText& b) { return std::string(a).append(b.view()); }
  friend std::ostream& operator<<(std::ostream& out, const TEntryText& text) { return out << text.view(); }

 private:
  void own(std::string_view bytes) {
    if (bytes.empty()) return;
    char* copy = new char[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    data_ = copy;
    size_ = static_cast<std::uint32_t>(bytes.size());
    owned_ = true;
  }
  void refer(std::string_view bytes) {
    data_ = bytes.empty() ? "" : bytes.data();
    size_ = static_cast<std::uint32_t>(bytes.size());
  }
  void release() {
    if (owned_) delete[] data_;
    data_ = "";
    size_ = 0;
    owned_ = false;
  }
  const char* data_ = "";
  std::uint32_t size_ = 0;
  bool owned_ = false;
};

}  // namespace velkaro
