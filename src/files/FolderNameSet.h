#pragma once
// The names a folder holds, for the clash marks: taken over from the listing
// or read once, and kept from one preview to the next while the folder's stamp
// shows that no name came or went. Typing with "Auto Update" runs a preview
// per pause; reading a large folder each time would cost more than the
// preview itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/HashFilter.h"
#include "files/LargeArray.h"
#include "files/NameHash.h"
#include "platform/FolderNames.h"

namespace velkaro {

class TFolderNameSet {
 public:
  TFolderNameSet() { slots_.Assign(1, {}); }  // no names until the first Refresh
  TFolderNameSet(const TFolderNameSet&) = delete;
  TFolderNameSet& operator=(const TFolderNameSet&) = delete;

  // Reads the folder anew unless what is kept is known to be right. listed,
  // when given, is an earlier read of the folder (the listing's); it takes the
  // place of a new read when it would be kept by the same rule: the folder's
  // stamp has not changed since just before that read, and had settled then.
  void Refresh(const std::string& folder, std::shared_ptr<const TFolderSnapshot> listed = nullptr);
  // Takes ownRead, a read this same run made of the folder moments ago, in
  // place of a new one while the folder's stamp is still the one from just
  // before it, settled or not; else reads anew. Only for a caller that alone
  // acts in the folder meanwhile and never replaces a file: a name that came
  // in the same clock tick then makes its move fail and be reported.
  void TakeOwnRead(const std::string& folder, std::shared_ptr<const TFolderSnapshot> ownRead);
  // The read the names come from: the listing's own when it was taken over.
  const std::shared_ptr<const TFolderSnapshot>& Read() const { return names_; }

  bool Contains(std::string_view name) const { return Contains(name, NameHash(name)); }
  // With the name's NameHash, when the caller has it already.
  [[gnu::always_inline]] bool Contains(std::string_view name, std::uint64_t hash) const {
    // Most names asked about are new, and the filter answers for them.
    const bool may = filter_.MayHold(hash);
    if (whole_ && !may) return false;
    // A read that could not keep every name has the rest asked of the disk.
    return (may && listed(name, hash)) || (!whole_ && onDisk(name));
  }
  // Asks the memory for what that name's Contains looks at first.
  void Prefetch(std::uint64_t hash) const { filter_.Prefetch(hash); }
  // Then, once that has come, for the slot Contains looks at next, if it will.
  void PrefetchListed(std::uint64_t hash) const {
    if (filter_.MayHold(hash)) __builtin_prefetch(&slots_[hash & mask_]);
  }

 private:
  void adopt(std::shared_ptr<const TFolderSnapshot> names);
  [[gnu::noinline]] bool listed(std::string_view name, std::uint64_t hash) const {
    const std::uint16_t tag = TagOf(hash);
    for (std::size_t i = hash & mask_; slots_[i].Tag != 0; i = (i + 1) & mask_) {
      const TSlot& slot = slots_[i];
      if (slot.Tag == tag && slot.Length == name.size() && name.compare(0, name.size(), bytes_ + slot.Start, slot.Length) == 0)
        return true;
    }
    return false;
  }
  bool onDisk(std::string_view name) const;

  std::string folder_;  // ends in the delimiter
  std::shared_ptr<const TFolderSnapshot> names_ = std::make_shared<const TFolderSnapshot>();
  const char* bytes_ = names_->Names().data();  // names_' block
  bool whole_ = true;                           // names_ holds every name
  bool trusted_ = false;                        // the names may be kept while the stamp stays
  struct TSlot {
    std::uint32_t Start = 0;  // where the name begins in names_' block
    std::uint16_t Tag = 0;    // the hash's top bits, never 0 in a used slot
    std::uint16_t Length = 0;
  };
  static std::uint16_t TagOf(std::uint64_t hash) { return std::uint16_t(hash >> 48) | 1u; }
  TLargeArray<TSlot> slots_;
  std::size_t mask_ = 0;
  THashFilter filter_;  // every name's hash
};

}  // namespace velkaro
