#pragma once
// A plan: the new names the user gives instead of the rules, one line per
// file, "name TAB new name" with the escapes of the output lines, so a dry
// run's output can be edited and fed back. The plan goes through the batch of
// "alles übernehmen ...": the same marks, order, confinement, journal and undo.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RenameSet.h"
#include "files/EntryList.h"

namespace velkaro::cli {

struct TPlanLine {
  std::string Name;     // a file of the folder, as the list holds it
  std::string NewName;  // may start with one subfolder: "sub/name"
  std::size_t Line = 0;  // counted from 1, for the messages
};

struct TPlan {
  std::vector<TPlanLine> Lines;
  std::string Error;  // German, naming the line; empty when every line was read
};

// Parses a plan. Empty lines and lines starting with "#" are skipped; a third
// column is ignored; a CR before the line end (an editor's) is dropped. A
// line without a TAB, with no name, with a broken escape, or naming a file a
// second time is an error.
TPlan ParsePlan(std::string_view text);

// ParsePlan of the file at path, or of standard input for "-"; an unreadable
// file is an error too. The messages name where the plan came from.
TPlan ReadPlan(const std::string& path);

// Checks exactly the plan's files in list and gives each its planned target:
// the new name's folder part (if any) below folder as TargetFolder, the rest
// as NewName. Returns the lines whose name is no listed file.
std::vector<TPlanLine> PlacePlan(TEntryList& list, const std::string& folder, const std::vector<TPlanLine>& plan);

// The Set a placed plan is judged and carried out under: every entry goes to
// its own TargetFolder + NewName, and nothing else of a Set counts.
TRenameSet PlanSet();

// Runs the batch of the checked entries under a Set: a dry run (marks and
// lines) or the real one; returns the exit status.
using TBatchRunner = std::function<int(bool dryRun, const TRenameSet& set)>;

// Writes a "missing" line per line of missing, then runs the batch; a missing
// line turns a clean status into kExitRowsFailed.
int RunPlacedPlan(const std::vector<TPlanLine>& missing, bool dryRun, const TBatchRunner& batch, std::FILE* out);

}  // namespace velkaro::cli
