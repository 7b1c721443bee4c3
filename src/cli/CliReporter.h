#pragma once
// The file-error reporter of velkaro-cli: instead of a dialog it files every
// failure under the row it belongs to, so each output line can carry its own
// "failed: <system text>".
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/FileErrorReporter.h"

namespace velkaro::cli {

class TCliReporter final : public IFileErrorReporter {
 public:
  // A failed rename names its paths: its text is failurePrefix(row) (source,
  // " -> ", two CRs, target, two CRs) followed by the system's text. The
  // prefixes are made only when the first failure comes.
  TCliReporter(std::size_t rows, std::function<std::string(std::size_t)> failurePrefix);

  // For a batch whose failures name no path (creating folders): from now on a
  // failure belongs to this row.
  void SetCurrentRow(std::size_t row) { currentRow_ = row; }

  void ReportFileError(const std::string& text) override;
  bool Silenced() const override { return silenced_; }
  void SetSilenced(bool silenced) override { silenced_ = silenced; }

  // The system's text of the row's failure, nullptr when it did not fail.
  const std::string* Failure(std::size_t row) const;
  // Failures that named no row this run knows; the caller shows them whole.
  const std::vector<std::string>& Unplaced() const { return unplaced_; }

 private:
  bool placeByPrefix(const std::string& text);

  std::size_t rows_;
  std::function<std::string(std::size_t)> failurePrefix_;
  std::unordered_map<std::string, std::size_t> rowOfPrefix_;
  std::optional<std::size_t> currentRow_;
  std::unordered_map<std::size_t, std::string> failures_;
  std::vector<std::string> unplaced_;
  bool silenced_ = false;
};

}  // namespace velkaro::cli
