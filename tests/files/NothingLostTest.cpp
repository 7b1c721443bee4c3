// Random Sets and series over random folders full of clashing names, with
// hostile rule texts and templates ("/", "../", NUL) among them: whatever the
// commands do and however often they fail, every file's content is still in
// the chosen folder exactly once, nothing outside it is created, moved or
// changed, every failure is reported once, and the list names only files that
// are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

#include "RecordingReporter.h"
#include "SandboxListing.h"
#include "Unprivileged.h"
#include "engine/NamePipeline.h"
#include "engine/SeriesTemplate.h"
#include "files/ApplyChanges.h"
#include "files/EntryList.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

template <class T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool Chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }

// Every regular file's content in the tree, sorted.
Strings AllContents(const std::string& root) {
  Strings contents;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    std::string content;
    test::ReadWholeFile(item.path().string(), content);
    contents.push_back(content);
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

// A folder of 6 to 14 files whose names clash in case, extension and number,
// some subfolders named like the bases the Set makes, a few read-only; all of
// it below `in`, the sandbox's chosen folder.
Strings MakeFolder(const test::TempDir& sandbox, const std::string& in, std::mt19937& random, int seed) {
  // The last four: Latin-1 and UTF-8 umlauts, a line break, a byte that is not UTF-8.
  static const char* const kBases[] = {
      "a", "A", "b", "B", "a b", "a-1", "a-2", "b_1", "ab", "x y", "IMG_01", "IMG_2",
      "\xC4pfel", "\xC3\x84pfel", "new\nline", "caf\xE9 a-1"};
  static const char* const kExtensions[] = {".txt", ".TXT", ".jpg", "", "."};
  std::set<std::string> names;
  const int count = std::uniform_int_distribution<int>(6, 14)(random);
  while (static_cast<int>(names.size()) < count) names.insert(std::string(Pick(random, kBases)) + Pick(random, kExtensions));
  Strings contents;
  for (const auto& name : names) {
    contents.push_back("seed " + std::to_string(seed) + " file " + name);
    sandbox.write(in + "/" + name, contents.back());
  }
  static const char* const kFolders[] = {"a", "A", "b", "B", "a b", "IMG_01", "IMG_"};
  for (int i = 0; i < 3; ++i) {
    const std::string folder = in + "/" + Pick(random, kFolders);
    if (names.contains(folder.substr(in.size() + 1)) || test::Exists(sandbox.file(folder))) continue;
    sandbox.mkdir(folder);
    if (Chance(random, 0.5)) ::chmod(sandbox.file(folder).c_str(), 0555);
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

TRenameSet RandomSet(std::mt19937& random) {
  static const char* const kCuts[] = {"", "", "-", "_", "-_"};
  // The last four are hostile: "ab" becomes "./" or "..", "a" a "/", "b" a NUL.
  static const std::pair<std::string, std::string> kSwaps[] = {
      {"", ""}, {"ab", "ba"}, {"aA", "Aa"}, {"1", "2"}, {"ab", "./"}, {"ab", ".."}, {"a", "/"}, {"b", std::string(1, '\0')}};
  static const int16_t kDrops[] = {0, 0, 1, 2, 99};
  TRenameSet set;
  set.KillAnfang = Pick(random, kCuts);
  set.KillEnde = Pick(random, kCuts);
  set.KillChar = Chance(random, 0.2) ? " " : "";
  const auto& swap = Pick(random, kSwaps);
  set.ER = swap.first;
  set.DU = swap.second;
  set.LoescheAnfang = Pick(random, kDrops);
  set.LoescheEnde = Pick(random, kDrops);
  set.Upper = Chance(random, 0.3);
  set.gross = Chance(random, 0.3);
  set.Tauschen = Chance(random, 0.3);
  set.AutoNum = Chance(random, 0.4);
  set.ChangeNum = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 3)(random));
  set.AutoVerzeichnis = Chance(random, 0.4);
  set.Umbenennen = Chance(random, 0.8);
  set.AutoDel = Chance(random, 0.3);
  return set;
}

void RandomChecks(TEntryList& list, std::mt19937& random) {
  if (Chance(random, 0.3)) return list.CheckAll();
  for (std::size_t row = 0; row < list.Count(); ++row) list.SetChecked(row, Chance(random, 0.6));
}

// A target no rule of ours makes, written over the preview of one checked
// entry: out of the folder, the folder itself, or a NUL inside.
void InjectHostile(TEntryList& list, std::mt19937& random) {
  static const std::string kNames[] = {"../stolen.txt", "../../stolen", "../../../../x", "sub/../../a.txt", "",
                                       ".", "..", "/", std::string("x\0y", 3)};
  static const char* const kFolders[] = {"", "", "../", "../../", "./../", "/"};
  const auto checked = list.CheckedEntries();
  if (checked.empty()) return;
  TNameEntry& entry = *checked[std::uniform_int_distribution<std::size_t>(0, checked.size() - 1)(random)];
  entry.NewName = Pick(random, kNames);
  entry.TargetFolder = list.FFolder() + Pick(random, kFolders);
}

// Swaps a->b, b->a between two checked entries, over whatever the preview said.
void InjectSwap(TEntryList& list) {
  const auto checked = list.CheckedEntries();
  if (checked.size() < 2) return;
  checked[0]->NewName = checked[1]->CurrentName;
  checked[1]->NewName = checked[0]->CurrentName;
}

std::vector<TSeriesRow> RandomSeries(TEntryList& list, std::mt19937& random) {
  // After the plain ones, templates that climb out, name the folder or hold a NUL.
  static const std::string kTemplates[] = {"", "#", "##", "*", "* #", "IMG_##", "a", ".jpg", "A",
                                           "../#", "../../*", "../../../x-#", "/#", "sub/../../#", "..", "*/..",
                                           std::string("#\0x", 3)};
  static const int32_t kStarts[] = {-1, 0, 1, 2};
  std::vector<TSeriesRow> rows;
  Strings names;
  for (TNameEntry* entry : list.CheckedEntries()) {
    rows.push_back({entry->CurrentName.str(), "", entry});
    names.push_back(entry->CurrentName.str());
  }
  if (rows.empty()) return rows;
  const TTemplateProposal proposal = InitTemplate(names.front());
  const bool proposed = proposal.Error.empty() && Chance(random, 0.4);
  const std::string pattern = proposed ? proposal.Template : Pick(random, kTemplates);
  const int32_t start = proposed ? proposal.Start : Pick(random, kStarts);
  const Strings newNames = ApplyTemplate(pattern, start, names);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].NewName = newNames[i];
  if (rows.size() >= 2 && Chance(random, 0.3)) {
    rows[0].NewName = rows[1].OldName;
    rows[1].NewName = rows[0].OldName;
  }
  return rows;
}

// What the reports and the list must satisfy after one command.
std::string CheckAfter(const TEntryList& list, const test::RecordingReporter& reporter, std::size_t reportsBefore,
                       const TApplyOutcome& outcome, std::size_t handled, bool renames) {
  std::string problems;
  const std::size_t reports = reporter.reports.size() - reportsBefore;
  if (outcome.Done + outcome.Failed + outcome.Unmoved != handled) problems += "not every entry handled once; ";
  if (reports != outcome.Failed) problems += "reports " + std::to_string(reports) + " for " + std::to_string(outcome.Failed) + " failures; ";
  for (std::size_t i = reportsBefore; renames && i < reporter.reports.size(); ++i) {
    const std::string& text = reporter.reports[i];
    const std::string source = text.substr(0, text.find(" -> \r\r"));
    if (!test::Exists(source)) problems += "a failed rename lost its source " + source + "; ";
  }
  std::int32_t checked = 0;
  for (const auto& entry : list.Entries()) {
    checked += entry->Checked;
    if (!test::Exists(list.FFolder() + entry->CurrentName)) problems += "listed but gone: " + entry->CurrentName + "; ";
  }
  if (checked != list.FMarkCount()) problems += "mark counter off; ";
  return problems;
}

std::string RunSeed(int seed) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  // The chosen folder lies three levels down in a sandbox whose other files
  // carry the names a climbing target would take; the deepest climb drawn
  // ends in the sandbox itself.
  test::TempDir sandbox;
  for (const char* name : {"sentinel.txt", "s1/", "s1/stolen", "s1/a.txt", "s1/s2/", "s1/s2/stolen.txt",
                           "s1/s2/1", "s1/s2/x-1", "s1/s2/chosen/"}) {
    const std::string path = name;
    if (path.ends_with('/')) sandbox.mkdir(path);
    else sandbox.write(path, "outside: " + path);
  }
  const std::string folder = sandbox.file("s1/s2/chosen");
  const Strings original = MakeFolder(sandbox, "s1/s2/chosen", random, seed);
  const auto outside = test::OutsideOf(sandbox.path(), folder);
  TEntryList list;
  list.ScanFolder(folder);
  test::RecordingReporter reporter;
  std::string problems;
  for (int step = 0; step < 4 && problems.empty(); ++step) {
    if (Chance(random, 0.3)) list.ScanFolder(folder);
    const TRenameSet set = RandomSet(random);
    RandomChecks(list, random);
    list.BuildPreview(set, list.FFolder());
    const std::size_t reportsBefore = reporter.reports.size();
    reporter.silenceOnReport = Chance(random, 0.2);
    const int command = std::uniform_int_distribution<int>(0, 2)(random);
    TApplyOutcome outcome;
    std::size_t handled = list.CheckedEntries().size();
    if (command == 0) {
      if (Chance(random, 0.3)) InjectSwap(list);
      if (Chance(random, 0.2)) InjectHostile(list, random);
      outcome = ApplyChanges(list, folder, set, reporter);
    } else if (command == 1) {
      if (Chance(random, 0.2)) InjectHostile(list, random);
      outcome = CreateTargetFolders(list, set, reporter);
    } else {
      const auto rows = RandomSeries(list, random);
      handled = rows.size();
      outcome = ApplySeries(rows, list, folder, reporter);
    }
    problems += CheckAfter(list, reporter, reportsBefore, outcome, handled, command != 1);
    if (AllContents(folder) != original) problems += "contents changed; ";
    if (test::OutsideOf(sandbox.path(), folder) != outside) problems += "something outside the chosen folder changed; ";
    if (!problems.empty()) problems = "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + problems;
  }
  return problems;
}

TEST(NothingLost, RandomSetsAndSeriesOverClashingFolders) {
  const std::string problems = test::WithPermissionChecks([] {
    std::string all;
    for (int seed = 1; seed <= 100; ++seed) all += RunSeed(seed);
    return all;
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace velkaro
