#pragma once
// The system calls behind RenameNoReplace, as a table of function pointers.
// Production never changes it; tests swap single entries to act out a file
// system without RENAME_NOREPLACE or without hard links, or a process killed
// between two calls, on an ordinary folder.
namespace velkaro {

struct TFileOpsCalls {
  // Each returns 0 or -1 with errno set, as the system call does.
  int (*RenameNoReplace)(const char* source, const char* target);  // renameat2(RENAME_NOREPLACE)
  int (*Link)(const char* source, const char* target);
  int (*Unlink)(const char* path);
  int (*Rename)(const char* source, const char* target);           // rename(2), replaces
};

// The table in use; FileOpsSystemCalls() holds the real calls to restore it.
TFileOpsCalls& FileOpsCalls();
const TFileOpsCalls& FileOpsSystemCalls();

}  // namespace velkaro
