#pragma once
// The system calls behind RenameNoReplace, as a table of function pointers.
// Production never changes it; tests swap single entries to act out a file
// system without RENAME_NOREPLACE or without hard links, or a process killed
// between two calls, on an ordinary folder.
namespace velkaro {

struct TFileOpsCalls {
  // Each returns 0 or -1 with errno set, as the system call does. A path is
  // taken as the *at calls take it: relative to its folder's descriptor, which
  // is AT_FDCWD (the working folder) unless a batch opened its folder.
  int (*RenameNoReplace)(int sourceDir, const char* source, int targetDir, const char* target);  // renameat2(RENAME_NOREPLACE)
  int (*Link)(int sourceDir, const char* source, int targetDir, const char* target);             // linkat
  int (*Unlink)(int dir, const char* path);                                                       // unlinkat
  int (*Rename)(int sourceDir, const char* source, int targetDir, const char* target);           // renameat, replaces
  int (*Exchange)(int firstDir, const char* first, int secondDir, const char* second);           // renameat2(RENAME_EXCHANGE)
};

// The table in use; FileOpsSystemCalls() holds the real calls to restore it.
TFileOpsCalls& FileOpsCalls();
const TFileOpsCalls& FileOpsSystemCalls();

}  // namespace velkaro
