#include "files/BatchTarget.h"

#include "platform/Path.h"

namespace velkaro {

std::string BatchTarget(const TNameEntry& entry, const std::string& folder, bool intoSubfolder) {
  return (intoSubfolder ? IncludeTrailingDelimiter(entry.TargetFolder) : folder) + entry.NewName;
}

}  // namespace velkaro
