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
#include <vector>

#include "files/NameHash.h"
#include "platform/FolderNames.h"

namespace velkaro {

class TFolderNameSet {
 public:
  static constexpr std::size_t kAbsent = SIZE_MAX;

  // Reads the folder anew unless what is kept is known to be right. listed,
  // when given, is an earlier read of the folder (the listing's); it takes the
  // place of a new read when it would be kept by the same rule: the folder's
  // stamp has not changed since just before that read, and had settled then.
  void Refresh(const std::string& folder, std::shared_ptr<const TFolderSnapshot> listed = nullptr);

  bool Contains(std::string_view name) const { return Contains(name, NameHash(name)); }
  // With the name's NameHash, when the caller has it already.
  bool Contains(std::string_view name, std::uint64_t hash) const;
  // The name's place in the table (below Slots()), or kAbsent. The clash marks
  // keep what the batch does with each name of the folder beside the table.
  std::size_t SlotOf(std::string_view name, std::uint64_t hash) const;
  std::size_t Slots() const { return slots_.size(); }
  // The place a name's search starts at, to ask the memory for it ahead of a
  // SlotOf: the table is larger than the caches for a large folder.
  std::size_t HomeOf(std::uint64_t hash) const { return hash & mask_; }
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // The same for the name a search would compare first, once its slot is near.
  void PrefetchName(std::uint64_t hash) const {
    const TSlot& slot = slots_[hash & mask_];
    if (slot.Tag == TagOf(hash)) __builtin_prefetch(names_->Names().data() + slot.Start);
  }
  // False for a folder too large to be read whole: a name it has no place
  // for is then asked of the disk by Contains.
  bool Whole() const { return names_->Complete(); }

 private:
  void adopt(std::shared_ptr<const TFolderSnapshot> names);

  std::string folder_;  // ends in the delimiter
  std::shared_ptr<const TFolderSnapshot> names_ = std::make_shared<const TFolderSnapshot>();
  bool trusted_ = false;  // the names may be kept while the stamp stays
  struct TSlot {
    std::uint32_t Start = 0;  // where the name begins in names_' block
    std::uint16_t Tag = 0;    // the hash's top bits, never 0 in a used slot
    std::uint16_t Length = 0;
  };
  static std::uint16_t TagOf(std::uint64_t hash) { return std::uint16_t(hash >> 48) | 1u; }
  std::vector<TSlot> slots_ = std::vector<TSlot>(1);
  std::size_t mask_ = 0;
};

}  // namespace velkaro
