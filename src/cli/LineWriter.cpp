#include "cli/LineWriter.h"

#include "cli/Escape.h"
#include "platform/Path.h"

namespace velkaro::cli {

std::string_view RelativeTarget(std::string_view folder, std::string_view target) {
  if (!target.starts_with(folder)) return target;
  target.remove_prefix(folder.size());
  while (!target.empty() && target.front() == kPathDelimiter) target.remove_prefix(1);
  return target;
}

void TLineWriter::Line(std::string_view name, std::string_view relativeTarget, TRowStatus status,
                       std::string_view failure) {
  AppendEscaped(buffer_, name);
  buffer_ += '\t';
  AppendEscaped(buffer_, relativeTarget);
  buffer_ += '\t';
  switch (status) {
    case TRowStatus::Ok: buffer_ += "ok"; break;
    case TRowStatus::Same: buffer_ += "same"; break;
    case TRowStatus::Exists: buffer_ += "exists"; break;
    case TRowStatus::Duplicate: buffer_ += "duplicate"; break;
    case TRowStatus::Outside: buffer_ += "outside"; break;
    case TRowStatus::Invalid: buffer_ += "invalid"; break;
    case TRowStatus::Cancelled: buffer_ += "cancelled"; break;
    case TRowStatus::Failed:
      buffer_ += "failed: ";
      AppendEscaped(buffer_, failure);
      break;
  }
  buffer_ += '\n';
  if (buffer_.size() >= kChunk) flush();
}

void TLineWriter::flush() {
  ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
  buffer_.clear();
}

bool TLineWriter::Finish() {
  flush();
  return std::fflush(out_) == 0 && ok_;
}

}  // namespace velkaro::cli
