#pragma once
// Replacing a file's content in one step: the bytes go to a fresh file in the
// same folder, which is then renamed over the target. A reader sees either the
// old content or the new one, and a failure leaves the old file untouched.
#include <string>
#include <string_view>

namespace velkaro {

enum class TAtomicWriteResult {
  Ok,
  CannotCreate,   // the temporary file could not be made (no folder, no right)
  WriteFailed,    // writing or flushing the bytes failed (disk full, size limit)
  CannotReplace,  // the rename into place failed (e.g. the target is a folder)
};

struct TAtomicWriteStatus {
  TAtomicWriteResult Result = TAtomicWriteResult::Ok;
  int Errno = 0;  // the errno of the failing call
};

// Writes content to path. A new file gets the usual mode (0666 less the umask);
// a replaced regular file keeps its permission bits.
TAtomicWriteStatus WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace velkaro
