#include "files/FolderNameSet.h"


namespace velkaro {

void TFolderNameSet::Refresh(const std::string& folder) {
  const std::optional<TFolderStamp> stamp = StampOf(folder);
  if (folder == folder_ && stamp_ && stamp && *stamp == *stamp_) return;
  folder_ = folder;
  // The stamp from before the read: a change while reading shows up as a new
  // stamp next time.
  stamp_ = stamp && stamp->Settled ? stamp : std::nullopt;
  names_ = ListAllNames(folder);
  std::size_t size = 16;
  while (size < names_.size() * 2) size *= 2;
  slots_.assign(size, {});
  mask_ = size - 1;
  for (std::size_t n = 0; n < names_.size(); ++n) {
    const std::size_t hash = std::hash<std::string_view>{}(names_[n]);
    std::size_t i = hash & mask_;
    while (slots_[i].Tag != 0) i = (i + 1) & mask_;
    slots_[i] = {std::uint32_t(hash >> 32) | 1u, std::uint32_t(n)};
  }
}

bool TFolderNameSet::Contains(std::string_view name, std::size_t hash) const {
  if (slots_.empty()) return false;
  const std::uint32_t tag = std::uint32_t(hash >> 32) | 1u;
  for (std::size_t i = hash & mask_; slots_[i].Tag != 0; i = (i + 1) & mask_) {
    if (slots_[i].Tag == tag && names_[slots_[i].Index] == name) return true;
  }
  return false;
}

}  // namespace velkaro
