#pragma once
// The names one folder holds, as of one read, kept from one use to the next
// while the folder's stamp shows that no name came or went since just before
// that read. The numbering's lookup, the clash marks and the batch all ask
// it: typing with "Auto Update" runs a preview per pause, and reading a large
// folder each time would cost more than the preview itself.
//
// The one rule: a read is still right while it is Complete, the folder's
// stamp is the one taken just before it, and that stamp was OldEnough (a
// change in the same clock tick could leave a recent stamp as it was). A
// caller that made the read itself moments ago, and alone acts in the folder
// meanwhile without ever replacing a file, may take it with a recent stamp
// too (TReadTrust::OwnRead): a name that came in the same tick then makes its
// move fail and be reported.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/FlatTable.h"
#include "kit/HashFilter.h"
#include "kit/NameHash.h"
#include "platform/FolderSnapshot.h"

namespace velkaro {

enum class TReadTrust {
  OldStamp,  // a read whose stamp was OldEnough: others may act in the folder
  OwnRead,   // a recent stamp too: the caller's own read of moments ago
};

class TFolderIndex {
 public:
  TFolderIndex() = default;
  TFolderIndex(const TFolderIndex&) = delete;
  TFolderIndex& operator=(const TFolderIndex&) = delete;

  // Makes the names those of `folder`: the ones held while still right, else
  // `listed` (an earlier read of the folder, the listing's) when still right
  // by `trust`, else a new read.
  void Refresh(const std::string& folder, std::shared_ptr<const TFolderSnapshot> listed = nullptr,
               TReadTrust trust = TReadTrust::OldStamp);
  // The read the names come from: `listed` itself when it was taken.
  const std::shared_ptr<const TFolderSnapshot>& Read() const { return names_; }
  // Whether the read holds every name; if not, Contains asks the disk for
  // any name it does not hold.
  bool Whole() const { return whole_; }
  // Whether the read lists an entry that may be a folder (a folder, a link or
  // an entry of unknown type): any at all, or one of that name.
  bool MayListFolders() const { return folders_.Count() > 0; }
  bool MayListFolder(std::string_view name) const { return find(folders_, name, NameHash(name)); }

  bool Contains(std::string_view name) const { return Contains(name, NameHash(name)); }
  // With the name's NameHash, when the caller has it already.
  [[gnu::always_inline]] bool Contains(std::string_view name, std::uint64_t hash) const {
    // Most names asked about are new, and the filter answers for them.
    const bool may = filter_.MayHold(hash);
    if (whole_ && !may) return false;
    return (may && listed(name, hash)) || (!whole_ && onDisk(name));
  }
  // Asks the memory for what that name's Contains looks at first.
  void Prefetch(std::uint64_t hash) const { filter_.Prefetch(hash); }
  // Then, once that has come, for the slot Contains looks at next, if it will.
  void PrefetchListed(std::uint64_t hash) const {
    if (filter_.MayHold(hash)) slots_.Prefetch(hash);
  }

 private:
  struct TSlot {
    std::uint32_t Start = 0;  // where the name begins in the read's block
    std::uint16_t Tag = 0;    // the hash's top bits, never 0 in a used slot
    std::uint16_t Length = 0;
    bool Used() const { return Tag != 0; }
  };
  static std::uint16_t TagOf(std::uint64_t hash) { return std::uint16_t(hash >> 48) | 1u; }
  void adopt(std::shared_ptr<const TFolderSnapshot> names);
  // At most four fifths full: a name is looked up here only when the filter
  // lets it through, and a smaller table is less to fault in.
  using TSlots = TFlatTable<TSlot, 80>;
  bool find(const TSlots& table, std::string_view name, std::uint64_t hash) const {
    const std::uint16_t tag = TagOf(hash);
    return table.Find(hash, [&](const TSlot& slot) {
      return slot.Tag == tag && slot.Length == name.size() &&
             name.compare(0, name.size(), bytes_ + slot.Start, slot.Length) == 0;
    }) != nullptr;
  }
  [[gnu::noinline]] bool listed(std::string_view name, std::uint64_t hash) const { return find(slots_, name, hash); }
  bool onDisk(std::string_view name) const;

  std::string folder_;  // ends in the delimiter
  std::shared_ptr<const TFolderSnapshot> names_ = std::make_shared<const TFolderSnapshot>();
  const char* bytes_ = names_->Names().data();  // names_' block
  bool whole_ = true;
  TSlots slots_;        // every name
  THashFilter filter_;  // every name's hash
  TSlots folders_;      // the names that may be folders
};

}  // namespace velkaro
