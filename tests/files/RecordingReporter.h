#pragma once
// Stands in for the error dialog: keeps every report, notes which ones would
// have been shown, and can play the user who silences the dialog.
#include <string>
#include <vector>

#include "files/FileErrorReporter.h"

namespace velkaro::test {

class RecordingReporter : public IFileErrorReporter {
 public:
  void ReportFileError(const std::string& text) override {
    reports.push_back(text);
    if (!silenced) shown.push_back(text);
    if (silenceOnReport) silenced = true;
  }
  bool Silenced() const override { return silenced; }
  void SetSilenced(bool value) override { silenced = value; }

  std::vector<std::string> reports;  // every text, as the dialog stores it
  std::vector<std::string> shown;    // the ones shown
  bool silenced = false;
  bool silenceOnReport = false;      // the user ticks the box in the first dialog shown
};

}  // namespace velkaro::test
