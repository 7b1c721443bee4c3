/*
 * Reads a plan of new names, places it on the file list and runs it through a batch. ReadPlan
 * fetches the bytes and hands them to ParsePlan, which fills a TPlan with lines or an error.
 * PlacePlan checks the matching rows, writes each target into its entry and returns the lines that
 * no row matched. RunPlacedPlan reports those lines and starts the batch under PlanSet, which
 * makes the placed targets count.
 */
#include "cli/PlanFile.h"

#include <cerrno>
#include <unistd.h>
#include <unordered_map>

#include "cli/CliRun.h"
#include "cli/Escape.h"
#include "cli/LineWriter.h"
#include "persist/SetFile.h"
#include "platform/Path.h"
#include "platform/ReadFile.h"
#include "platform/SystemError.h"

namespace velkaro::cli {

namespace {

// A plan names at most every file of a folder; far beyond any real one it is
// not a plan.
constexpr std::size_t kMaxPlanBytes = std::size_t(1) << 30;

std::string lineError(std::size_t line, const std::string& text) {
  return "Zeile " + std::to_string(line) + ": " + text;
}

bool readStandardInput(std::string& content) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      // A signal may interrupt the read before any byte came; that is no failure, so it is tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    content.append(buffer, std::size_t(got));
    // Checked after appending, so content can pass the limit by up to one buffer before the plan
    // is refused.
    if (content.size() > kMaxPlanBytes) return false;
  }
}

}  // namespace

// Stops at the first error. Lines then still holds what was read so far, possibly with the faulty
// line itself, so Error has to be looked at before Lines is used.
TPlan ParsePlan(std::string_view text) {
  TPlan plan;
  std::unordered_map<std::string, std::size_t> lineOfName;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed counts too: find gives npos, line takes the whole rest, and
    // the empty text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      plan.Error = lineError(number, "kein Tabulator zwischen Name und neuem Namen");
      return plan;
    }
    // TABs inside names are written as escapes, so a raw TAB always separates columns: from "a TAB
    // b TAB ok" the name is "a" and the new name "b".
    std::string_view newName = line.substr(tab + 1);
    newName = newName.substr(0, newName.find('\t'));  // a dry run's status column
    TPlanLine& entry = plan.Lines.emplace_back();
    entry.Line = number;
    if (!AppendUnescaped(entry.Name, line.substr(0, tab)) || !AppendUnescaped(entry.NewName, newName)) {
      plan.Error = lineError(number, "ein \\ steht nicht vor t, n, r oder \\");
      return plan;
    }
    if (entry.Name.empty()) {
      plan.Error = lineError(number, "vor dem Tabulator steht kein Name");
      return plan;
    }
    // Names are compared after unescaping, in the form the list is searched for later.
    const auto [at, fresh] = lineOfName.emplace(entry.Name, number);
    if (!fresh) {
      plan.Error = lineError(number, entry.Name + " steht schon in Zeile " + std::to_string(at->second));
      return plan;
    }
  }
  return plan;
}

TPlan ReadPlan(const std::string& path) {
  std::string content;
  const bool standardInput = path == "-";
  const std::string where = standardInput ? "--plan -" : "--plan " + path;
  if (standardInput) {
    if (!readStandardInput(content)) return {{}, where + ": die Standardeingabe kann nicht gelesen werden"};
  } else if (const TReadStatus read = ReadRegularFile(path, content, kMaxPlanBytes); read.Result != TReadResult::Ok) {
    std::string reason = read.Result == TReadResult::TooLarge ? "die Datei ist zu groß"
                         : read.Errno != 0                    ? SystemErrorText(read.Errno)
                                                              : "keine normale Datei";
    return {{}, where + ": " + reason};
  }
  TPlan plan = ParsePlan(content);
  if (!plan.Error.empty()) plan.Error = where + ", " + plan.Error;
  return plan;
}

std::vector<TPlanLine> PlacePlan(TEntryList& list, const std::string& folder, const std::vector<TPlanLine>& plan) {
  // The keys are views into the strings of plan, which must not change while the map is in use.
  std::unordered_map<std::string_view, const TPlanLine*> lineOfName;
  lineOfName.reserve(plan.size());
  for (const TPlanLine& line : plan) lineOfName.emplace(line.Name, &line);
  {
    TEntryListBatch batch(list);
    list.UncheckAll();
    for (std::size_t row = 0; row < list.Count(); ++row)
      if (lineOfName.contains(list.At(row).CurrentName.view())) list.SetChecked(row, true);
  }
  for (TNameEntry* entry : list.CheckedEntries()) {
    const auto found = lineOfName.find(entry->CurrentName.view());
    const std::string& newName = found->second->NewName;
    // One level below the folder is what the window makes; the marks judge
    // anything deeper, or outside, as they judge a preview's.
    const std::size_t slash = newName.rfind(kPathDelimiter);
    if (slash == std::string::npos) {
      entry->TargetFolder = folder;
      entry->NewName = newName;
    } else {
      // The split is at the last delimiter: with folder "/a/", "sub/x" gives the target folder
      // "/a/sub/" and the name "x". folder has to end in the delimiter, as nothing is put between
      // the two.
      entry->TargetFolder = folder + newName.substr(0, slash + 1);
      entry->NewName = std::string_view(newName).substr(slash + 1);
    }
    // Taking out each placed name leaves in the map just those names that no checked entry
    // carried.
    lineOfName.erase(found);
  }
  std::vector<TPlanLine> missing;
  // Walks the plan and not the map, whose order is arbitrary, so the missing lines come out in the
  // plan's order.
  for (const TPlanLine& line : plan)
    if (lineOfName.contains(line.Name)) missing.push_back(line);
  return missing;
}

TRenameSet PlanSet() {
  TRenameSet set;
  ResetSet(set);
  set.AutoVerzeichnis = true;  // the batch takes each entry's TargetFolder
  set.Umbenennen = true;
  return set;
}

int RunPlacedPlan(const std::vector<TPlanLine>& missing, bool dryRun, const TBatchRunner& batch, std::FILE* out) {
  if (!missing.empty()) {
    TLineWriter writer(out);
    for (const TPlanLine& line : missing) writer.Line(line.Name, line.NewName, TRowStatus::Missing);
    // The writer buffers its lines; finishing it here puts them ahead of anything the batch prints
    // to out.
    writer.Finish();
  }
  const int status = batch(dryRun, PlanSet());
  // Missing lines change only a clean status; any other status of the batch is passed on as it is.
  return status == kExitDone && !missing.empty() ? kExitRowsFailed : status;
}

}  // namespace velkaro::cli
