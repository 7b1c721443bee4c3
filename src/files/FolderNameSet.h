#pragma once
// The names a folder holds, for the clash marks: read once, and kept from one
// preview to the next while the folder's stamp shows that no name came or
// went. Typing with "Auto Update" runs a preview per pause; reading a large
// folder each time would cost more than the preview itself.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderNames.h"

namespace velkaro {

class TFolderNameSet {
 public:
  // Reads the folder anew unless what is kept is known to be right.
  void Refresh(const std::string& folder);
  bool Contains(std::string_view name) const { return Contains(name, std::hash<std::string_view>{}(name)); }
  // With the name's std::hash, when the caller has it already.
  bool Contains(std::string_view name, std::size_t hash) const;
  // Asks the memory for that name's first slot ahead of its Contains.
  void Prefetch(std::size_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_]);
  }

 private:
  std::string folder_;
  std::optional<TFolderStamp> stamp_;  // only when it can be trusted later
  std::vector<std::string> names_;
  struct TSlot {
    std::uint32_t Tag = 0;  // the hash's high half, never 0 in a used slot
    std::uint32_t Index = 0;
  };
  std::vector<TSlot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace velkaro
