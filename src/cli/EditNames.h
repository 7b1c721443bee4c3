#pragma once
// --edit: the checked files' names, one per line, in the user's editor; the
// lines it leaves become the files' new names, carried out as a plan.
#include <cstdio>
#include <string>

#include "cli/CliOptions.h"
#include "cli/PlanFile.h"
#include "engine/RenameSet.h"
#include "files/EntryList.h"

namespace velkaro::cli {

// The editor's command, as sh reads it: $VISUAL, else $EDITOR (unset or
// empty counts as not given), else "editor" where the system has one, else "vi".
std::string EditorCommand(const char* visual, const char* editor, bool systemEditor);

// The whole of --edit over the listed and checked files. With fromPreview
// the editor starts from each file's preview target under set (the list's
// preview was built), else from its name. The edited lines go through the
// batch as a plan: with --yes at once, else after the plan was shown and the
// terminal said "j"; without a terminal it stops after the plan. A failed
// editor or a changed number of lines changes nothing (exit kExitUsage).
int RunEdit(const TCliOptions& options, const TRenameSet& set, bool fromPreview, TEntryList& list,
            const std::string& folder, const TBatchRunner& batch, std::FILE* out, std::FILE* err);

}  // namespace velkaro::cli
