#include "files/BatchTarget.h"

#include "platform/Path.h"

namespace velkaro {

std::string BatchTarget(const TNameEntry& entry, const std::string& folder, bool intoSubfolder) {
  // Built in one piece: a batch forms one of these per row.
  const std::string_view base = intoSubfolder ? entry.TargetFolder.view() : std::string_view(folder);
  const bool delimit = intoSubfolder && (base.empty() || base.back() != kPathDelimiter);
  std::string target;
  target.reserve(base.size() + 1 + entry.NewName.size());
  target.append(base);
  if (delimit) target += kPathDelimiter;
  target.append(entry.NewName);
  return target;
}

}  // namespace velkaro
