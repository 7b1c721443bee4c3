#include "cli/CliReporter.h"

#include <utility>

namespace velkaro::cli {

TCliReporter::TCliReporter(std::size_t rows, std::function<std::string(std::size_t)> failurePrefix)
    : rows_(rows), failurePrefix_(std::move(failurePrefix)) {}

void TCliReporter::ReportFileError(const std::string& text) {
  if (currentRow_) {
    // A refused folder comes with its path in front of the reason.
    const std::size_t at = text.rfind("\r\r");
    failures_.emplace(*currentRow_, at == std::string::npos ? text : text.substr(at + 2));
    return;
  }
  if (!placeByPrefix(text)) unplaced_.push_back(text);
}

bool TCliReporter::placeByPrefix(const std::string& text) {
  if (rowOfPrefix_.empty() && rows_ > 0 && failurePrefix_) {
    rowOfPrefix_.reserve(rows_);
    for (std::size_t row = 0; row < rows_; ++row) rowOfPrefix_.emplace(failurePrefix_(row), row);
  }
  // The system's text holds no CR, so the prefix ends at the last pair of
  // CRs; earlier pairs are tried too in case a system text ever holds one.
  for (std::size_t at = text.rfind("\r\r"); at != std::string::npos; at = at ? text.rfind("\r\r", at - 1) : std::string::npos) {
    const auto found = rowOfPrefix_.find(text.substr(0, at + 2));
    if (found != rowOfPrefix_.end()) {
      failures_.emplace(found->second, text.substr(at + 2));
      return true;
    }
  }
  return false;
}

const std::string* TCliReporter::Failure(std::size_t row) const {
  const auto found = failures_.find(row);
  return found == failures_.end() ? nullptr : &found->second;
}

}  // namespace velkaro::cli
