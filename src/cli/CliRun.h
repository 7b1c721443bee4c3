#pragma once
// One run of velkaro-cli after its command line was understood: list the
// folder, check the files, take the Set, run the preview and then do what the
// window's button would do, printing one line per checked file.
#include <cstdio>
#include <string>

#include "cli/CliOptions.h"
#include "files/EntryList.h"

namespace velkaro::cli {

// The exit statuses.
inline constexpr int kExitDone = 0;      // every row ok or same
inline constexpr int kExitRowsFailed = 1;  // some row clashed or failed
inline constexpr int kExitUsage = 2;     // the command line, the set file or the folder
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl+C, as the shell reports SIGINT

// programFolder is where the window program keeps "Standard.flt" (ending in
// the delimiter, or empty for none). list is filled by the run; the caller
// owns it so that a process about to end need not free every entry. Rows go
// to out, German errors to err. Returns the exit status.
int RunCli(const TCliOptions& options, const std::string& programFolder, TEntryList& list, std::FILE* out,
           std::FILE* err);

}  // namespace velkaro::cli
