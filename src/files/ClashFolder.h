#pragma once
// The chosen folder as the clash marks ask about it: its names from a
// TFolderIndex, and a look at the disk only for a subfolder F holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/ClashRules.h"
#include "platform/FolderIndex.h"

namespace velkaro {

class TClashFolder final : public IClashFolder {
 public:
  // base is F ending in the delimiter; both must outlive this.
  TClashFolder(const std::string& base, const TFolderIndex& names) : base_(base), names_(names) {}

  bool Holds(std::string_view name) const override { return names_.Contains(name); }
  TClash InSubfolder(const TTargetKey& target) const override;
  bool FileThere(std::string_view name) const override;

  // The same with the NameHash of the name, or of the subfolder's first
  // element, when the caller has it already.
  bool Holds(std::string_view name, std::uint64_t hash) const { return names_.Contains(name, hash); }
  TClash InSubfolder(const TTargetKey& target, std::uint64_t firstHash) const;
  const TFolderIndex& Names() const { return names_; }

 private:
  const std::string& base_;
  const TFolderIndex& names_;
};

}  // namespace velkaro
