/*
 * Forms the tab-separated result lines and gathers them in a buffer that goes to the stream in
 * large chunks. RelativeTarget and RelativeTargetPieces shorten a target to its part below the
 * folder, the second without building the path. Both Line methods end a row with its status word
 * and flush once the buffer has reached kChunk. A short write is remembered in ok_ and reported by
 * Finish, which has to be the last call.
 */
#include "cli/LineWriter.h"

#include <cstring>

#include "cli/Escape.h"
#include "platform/Path.h"

namespace velkaro::cli {

std::string_view RelativeTarget(std::string_view folder, std::string_view target) {
  // A plain byte compare, so folder must end in the delimiter: "/a/b" without it would also match
  // "/a/bc/x".
  if (!target.starts_with(folder)) return target;
  target.remove_prefix(folder.size());
  while (!target.empty() && target.front() == kPathDelimiter) target.remove_prefix(1);
  return target;
}

namespace {

std::string_view withoutLeadingDelimiters(std::string_view text) {
  while (!text.empty() && text.front() == kPathDelimiter) text.remove_prefix(1);
  return text;
}

}  // namespace

// The pieces are views into the texts passed in, which must outlive them. On false, pieces is left
// untouched.
bool RelativeTargetPieces(std::string_view folder, std::string_view targetFolder, std::string_view newName,
                          bool intoSubfolder, TTargetPieces& pieces) {
  if (!intoSubfolder) {
    pieces = {{withoutLeadingDelimiters(newName)}};
    return true;
  }
  if (!targetFolder.starts_with(folder)) return false;
  const std::string_view sub = withoutLeadingDelimiters(targetFolder.substr(folder.size()));
  if (sub.empty()) {
    // The folder itself: the delimiters to spare end the path's folder part.
    pieces = {{withoutLeadingDelimiters(newName)}};
  } else {
    // With folder "/a/", target folder "/a/sub" and name "x" the pieces are "sub", "/" and "x".
    // Only the front of the relative path sheds delimiters, so newName keeps its own here.
    pieces = {{sub, sub.back() == kPathDelimiter ? "" : "/", newName}};
  }
  return true;
}

void TLineWriter::Line(std::string_view name, std::string_view relativeTarget, TRowStatus status,
                       std::string_view failure) {
  AppendEscaped(buffer_, name);
  buffer_ += '\t';
  AppendEscaped(buffer_, relativeTarget);
  this->status(status, failure);
}

void TLineWriter::Line(std::string_view name, const TTargetPieces& relativeTarget, TRowStatus status) {
  const auto& [sub, delimiter, newName] = relativeTarget.Piece;
  const std::string_view word = StatusWord(status);
  if (status != TRowStatus::Failed && WrittenAsIs(name) && WrittenAsIs(sub) && WrittenAsIs(delimiter) &&
      WrittenAsIs(newName)) {
    // A dry run's rows nearly all come this way: the line is copied in at once.
    const std::size_t at = buffer_.size();
    // The 3 stands for two TABs and the line feed: "a", "b" and "ok" make 1 + 1 + 2 + 3 = 7 bytes.
    // The puts below must fill exactly this size.
    buffer_.resize(at + name.size() + sub.size() + delimiter.size() + newName.size() + word.size() + 3);
    char* out = buffer_.data() + at;
    const auto put = [&out](std::string_view bytes) {
      if (bytes.empty()) return;  // its pointer may be null, which memcpy must not see
      std::memcpy(out, bytes.data(), bytes.size());
      out += bytes.size();
    };
    put(name);
    *out++ = '\t';
    put(sub);
    put(delimiter);
    put(newName);
    *out++ = '\t';
    put(word);
    *out = '\n';
    if (buffer_.size() >= kChunk) flush();
    return;
  }
  AppendEscaped(buffer_, name);
  buffer_ += '\t';
  // An escape stands for one byte, so the pieces escape one by one as the whole.
  for (const std::string_view piece : relativeTarget.Piece) AppendEscaped(buffer_, piece);
  this->status(status, {});
}

std::string_view StatusWord(TRowStatus status) {
  switch (status) {
    case TRowStatus::Ok: return "ok";
    case TRowStatus::Same: return "same";
    case TRowStatus::Exists: return "exists";
    case TRowStatus::Duplicate: return "duplicate";
    case TRowStatus::Outside: return "outside";
    case TRowStatus::Invalid: return "invalid";
    case TRowStatus::Denied: return "denied";
    case TRowStatus::Cancelled: return "cancelled";
    case TRowStatus::Missing: return "missing";
    case TRowStatus::Failed: return "failed: ";
  }
  // Reached only by a value that is none of the enumerators.
  return "invalid";
}

void TLineWriter::status(TRowStatus status, std::string_view failure) {
  buffer_ += '\t';
  buffer_ += StatusWord(status);
  if (status == TRowStatus::Failed) AppendEscaped(buffer_, failure);
  buffer_ += '\n';
  // Tested after the line feed, so a chunk always ends with a whole line.
  if (buffer_.size() >= kChunk) flush();
}

void TLineWriter::flush() {
  // After one short write ok_ stays false and later chunks are dropped unwritten, though the
  // buffer is still emptied.
  ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
  buffer_.clear();
}

// No destructor writes the rest, so lines still in the buffer are lost without this call. fflush
// stands left of the && so that it runs even after a failed write.
bool TLineWriter::Finish() {
  flush();
  return std::fflush(out_) == 0 && ok_;
}

}  // namespace velkaro::cli
