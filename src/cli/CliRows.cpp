/*
 * Rows live in three parallel vectors indexed by row number, with failure texts in a sparse map
 * beside them. Add appends to all three and presets the status, SetFailed and SetCancelled
 * overwrite that status later, and Write turns the rows into escaped lines in the order of adding.
 * Row indexes are not checked, so a row must be added before its outcome is set.
 */
#include "cli/CliRows.h"

#include "cli/Escape.h"

namespace velkaro::cli {

void TCliRows::Reserve(std::size_t rows) {
  names_.reserve(rows);
  targets_.reserve(rows);
  statuses_.reserve(rows);
}

void TCliRows::Add(std::string name, std::string target) {
  // With the lengths equal, the two matches cover the whole target without joining a string:
  // folder "/a/" and name "b" need 3 + 1 = 4 bytes, so just "/a/b" stays.
  const bool stays = target.size() == folder_.size() + name.size() && target.starts_with(folder_) &&
                     target.ends_with(name);
  statuses_.push_back(stays ? TRowStatus::Same : TRowStatus::Ok);
  names_.push_back(std::move(name));
  targets_.push_back(std::move(target));
}

void TCliRows::SetFailed(std::size_t row, std::string systemText) {
  statuses_[row] = TRowStatus::Failed;
  // Write fetches this text with at(), which throws when a Failed row has none.
  failures_[row] = std::move(systemText);
}

void TCliRows::SetCancelled(std::size_t row) {
  statuses_[row] = TRowStatus::Cancelled;
  anyCancelled_ = true;
}

bool TCliRows::Write(std::FILE* out) const {
  // One buffer of many lines per write: a hundred thousand rows must cost
  // little more than their bytes.
  constexpr std::size_t kChunk = 1 << 16;
  std::string buffer;
  buffer.reserve(kChunk + 1024);
  bool ok = true;
  for (std::size_t row = 0; row < names_.size(); ++row) {
    AppendEscaped(buffer, names_[row]);
    buffer += '\t';
    const std::string& target = targets_[row];
    const std::string_view shown = target.starts_with(folder_) ? std::string_view(target).substr(folder_.size())
                                                               : std::string_view(target);
    AppendEscaped(buffer, shown);
    buffer += '\t';
    switch (statuses_[row]) {
      case TRowStatus::Ok: buffer += "ok"; break;
      case TRowStatus::Same: buffer += "same"; break;
      case TRowStatus::Cancelled: buffer += "cancelled"; break;
      case TRowStatus::Failed:
        buffer += "failed: ";
        AppendEscaped(buffer, failures_.at(row));
        break;
    }
    buffer += '\n';
    if (buffer.size() >= kChunk) {
      ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
      buffer.clear();
    }
  }
  ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
  // Flushed first, so that an earlier failed write does not skip it.
  return std::fflush(out) == 0 && ok;
}

}  // namespace velkaro::cli
