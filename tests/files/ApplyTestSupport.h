#pragma once
// A real temporary folder listed into an entry list, with previews written by
// hand so each case states exactly what the apply commands get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryListTestSupport.h"
#include "RecordingReporter.h"
#include "engine/RenameSet.h"
#include "files/ApplyChanges.h"
#include "support/TempDir.h"

namespace velkaro::test {

class ApplyTest : public ::testing::Test {
 protected:
  // Writes each file with its own name as content, then lists the folder.
  void Files(const std::vector<std::string>& names) {
    for (const auto& name : names) dir.write(name, name);
    list.ScanFolder(dir.path());
  }
  // As a preview would leave an entry: checked, with its new name and target
  // folder (the current folder, or a subfolder of it).
  void Plan(const std::string& current, const std::string& newName, const std::string& subfolder = "") {
    TNameEntry& entry = EntryNamed(list, current);
    if (!entry.Checked) list.SetChecked(RowOf(list, current), true);
    entry.NewName = newName;
    entry.TargetFolder = folder() + (subfolder.empty() ? "" : subfolder + "/");
  }
  std::string folder() const { return dir.path() + "/"; }
  std::string content(const std::string& relative) const {
    std::string text;
    return ReadWholeFile(dir.file(relative), text) ? text : "<missing>";
  }
  static TRenameSet Options(bool autoVerzeichnis, bool autoDel) {
    TRenameSet set;
    set.AutoVerzeichnis = autoVerzeichnis;
    set.AutoDel = autoDel;
    return set;
  }

  TempDir dir;
  TEntryList list;
  RecordingReporter reporter;
};

}  // namespace velkaro::test
