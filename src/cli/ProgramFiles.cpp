#include "cli/ProgramFiles.h"

#include <climits>
#include <unistd.h>

#include "files/FolderPart.h"
#include "platform/Path.h"

namespace velkaro::cli {

std::string WindowProgramFolder() {
  // The window keeps its files in its own folder, and both programs are
  // installed (and built) side by side, so that is this program's folder too.
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= ssize_t(sizeof buffer)) return {};
  return IncludeTrailingDelimiter(FolderPart(std::string(buffer, std::size_t(length))));
}

}  // namespace velkaro::cli
