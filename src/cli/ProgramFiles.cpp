#include "cli/ProgramFiles.h"

#include <climits>
#include <unistd.h>

#include "platform/Path.h"
#include "persist/ProgramFolder.h"

namespace velkaro::cli {

std::string WindowProgramFolder() {
  // Both programs are installed (and built) side by side, so the window's own
  // folder is this program's folder too; the rest of the rule is the window's.
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= ssize_t(sizeof buffer)) return {};
  return ProgramFilesFolder(ContainingFolder(std::string(buffer, std::size_t(length))), ProcessConfigEnvironment());
}

}  // namespace velkaro::cli
