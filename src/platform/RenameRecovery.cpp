/*
 * Undoes half-finished renames from the temporary name alone. The folder scan collects matching
 * names and hands each to the single-entry step, which touches a file only after the name parses,
 * its process is gone and the old name is either free or a second link to the same file. Whatever
 * fails a check stays as it is.
 */
#include "platform/RenameRecovery.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileOps.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"

namespace velkaro {

namespace {

bool Running(pid_t process) {
  // A match with our own pid is a leftover too, from an earlier process that had the same number.
  if (process == ::getpid()) return false;  // this program is between batches
  // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
  // belongs to another user.
  return ::kill(process, 0) == 0 || errno == EPERM;
}

}  // namespace

TRecoveryResult RecoverTemporaryName(const std::string& folder, const std::string& name) {
  const TTemporaryName parsed = ReadTemporaryName(name);
  if (!parsed.Ours) return {TRecovery::NotOurs, name};
  if (parsed.OldName.empty() || Running(parsed.Process)) return {TRecovery::Left, name};
  const std::string base = IncludeTrailingDelimiter(folder);
  const std::string temporary = base + name;
  const std::string old = base + parsed.OldName;
  struct stat t, o;
  if (::lstat(temporary.c_str(), &t) != 0) return {TRecovery::Left, name};
  if (::lstat(old.c_str(), &o) == 0) {
    // FAT gives every empty file the same number; a link count of one keeps
    // such a file from passing for the old one.
    if (o.st_dev == t.st_dev && o.st_ino == t.st_ino && t.st_nlink >= 2 && ::unlink(temporary.c_str()) == 0) {
      return {TRecovery::SecondNameGone, parsed.OldName};
    }
    return {TRecovery::Left, name};
  }
  // The lstat above may have failed for a reason other than a free name, or a file may have
  // appeared since, so the rename itself must refuse to replace.
  if (RenameNoReplace(temporary, old) != 0) return {TRecovery::Left, name};
  return {TRecovery::PutBack, parsed.OldName};
}

std::vector<std::string> RecoverTemporaryNames(const std::string& folder) {
  // Names are gathered before any rename, because changing a folder while readdir walks it can
  // skip or repeat entries.
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (ReadTemporaryName(entry->d_name).Ours) found.emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  std::vector<std::string> putBack;
  for (const std::string& name : found) {
    TRecoveryResult result = RecoverTemporaryName(folder, name);
    if (result.What == TRecovery::PutBack) putBack.push_back(std::move(result.Name));
  }
  return putBack;
}

}  // namespace velkaro
