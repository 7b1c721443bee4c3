#pragma once
// Replacing a file's content in one step: the bytes go to a fresh file in the
// same folder, which is then renamed over the target. A reader sees either the
// old content or the new one, and a failure leaves the old file untouched.
// A symbolic link in the file's place stays: the file it points to is the one
// replaced, its temporary file beside it. Only where that folder takes no new
// file (no right to write it) is an existing file truncated and written in
// place instead, as a plain open for writing would.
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
// a replaced regular file keeps its permission bits. A write-protected file
// (no write bit, or not writable for us) is refused with CannotCreate/EACCES.
TAtomicWriteStatus WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace velkaro
