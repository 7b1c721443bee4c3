#pragma once
// Reading a small file whole: the counterpart of AtomicFile for the set file
// and the settings file. Only a regular file is read, and only up to a bound
// the caller chooses far above any real file, so neither a FIFO, a device nor
// a giant file in their place can hang or exhaust the program.
#include <cstddef>
#include <limits>
#include <string>

namespace velkaro {

enum class TReadResult {
  Ok,
  Missing,     // nothing of that name (ENOENT, or a path through a non-folder)
  CannotOpen,  // there but not to be opened, or not a regular file
  TooLarge,    // larger than the bound; not read at all
  ReadFailed,  // a read broke off
};

struct TReadStatus {
  TReadResult Result = TReadResult::Ok;
  int Errno = 0;  // the errno of the failing call; 0 for CannotOpen by type and TooLarge
};

inline constexpr std::size_t kNoReadLimit = std::numeric_limits<std::size_t>::max();

// Replaces content by the whole file at path. On any result but Ok content is
// empty. Without followLinks a symbolic link in the file's place is refused
// (CannotOpen), as for files the program alone writes.
TReadStatus ReadRegularFile(const std::string& path, std::string& content, std::size_t maxBytes = kNoReadLimit,
                            bool followLinks = true);

}  // namespace velkaro
