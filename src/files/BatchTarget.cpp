/*
 * Builds a row's target path from its pieces and takes such a path apart again. ReadTarget strips
 * the folder, splits the rest into subfolder and name and has JudgeName test the pieces; the first
 * fault found is the one reported. The key it returns is made of views into the target, whose text
 * must outlive it.
 */
#include "files/BatchTarget.h"

#include "platform/Path.h"

namespace velkaro {

std::string TBatchTargetParts::Join() const {
  // Built in one piece: a batch forms one of these per row.
  std::string target;
  target.reserve(Folder.size() + 1 + Name.size());
  JoinInto(target);
  return target;
}

void TBatchTargetParts::JoinInto(std::string& target) const {
  target.append(Folder);
  if (Delimit) target += kPathDelimiter;
  target.append(Name);
}

TClash JudgeName(std::string_view name, std::size_t nameMax) {
  if (name.empty()) return TClash::EmptyName;
  if (name.find(kPathDelimiter) != std::string_view::npos) return TClash::Slash;
  if (name == "." || name == ".." || HoldsNul(name)) return TClash::NotAName;
  // Counts bytes, not characters: an umlaut in UTF-8 takes two. A name of exactly nameMax bytes
  // passes.
  if (name.size() > nameMax) return TClash::TooLong;
  return TClash::None;
}

TTargetRead ReadTarget(std::string_view folder, std::string_view target, bool intoSubfolder, std::size_t nameMax) {
  // A plain prefix test, so folder must end in the delimiter; "/f" would also match "/fx/y".
  if (!target.starts_with(folder)) return {{{}, target}, TClash::NotAllowed};
  const std::string_view rest = target.substr(folder.size());
  TTargetRead read{{{}, rest}};
  // With folder "/f/", the target "/f//x" gives the name "x" and no subfolder, while "/f/a/b/x"
  // gives "a" and "b/x", which then ends as Slash.
  if (intoSubfolder && !rest.empty()) {
    if (rest.front() == kPathDelimiter) {
      read.Key.Name = rest.substr(1);
    } else if (const std::size_t cut = rest.find(kPathDelimiter); cut != std::string_view::npos) {
      read.Key = {rest.substr(0, cut), rest.substr(cut + 1)};
    }
  }
  // A delimiter left over is one too many, whichever part it came from.
  if (read.Key.Name.find(kPathDelimiter) != std::string_view::npos) read.Own = TClash::Slash;
  if (read.Own == TClash::None && !read.Key.Sub.empty()) read.Own = JudgeName(read.Key.Sub, nameMax);
  if (read.Own == TClash::None) read.Own = JudgeName(read.Key.Name, nameMax);
  return read;
}

}  // namespace velkaro
