#pragma once
// Where "alles übernehmen ..." sends a checked entry: one rule for the batch
// and for the clash marks that predict it.
#include <string>

#include "engine/NameEntry.h"

namespace velkaro {

// TargetFolder + NewName when files go into subfolders, else folder + NewName
// (folder ends in the delimiter).
std::string BatchTarget(const TNameEntry& entry, const std::string& folder, bool intoSubfolder);

}  // namespace velkaro
