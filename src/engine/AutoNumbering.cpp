#include "engine/AutoNumbering.h"

#include <algorithm>
#include <charconv>

#include "platform/Path.h"
#include "platform/Utf8.h"

namespace velkaro {

namespace {

void AppendPadded(std::string& out, uint64_t n, size_t digits) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  const auto written = static_cast<size_t>(end - buffer);
  if (digits > written) out.append(digits - written, '0');
  out.append(buffer, end);
}

// Every code in the UTF-8 pattern, stray-byte codes included, so that equal
// bytes mean equal folded bases.
void AppendKeyBytes(const TText& text, std::string& out) {
  for (const char32_t c : text) AppendUtf8(c, out);
}

}  // namespace

std::string FormatNumber(uint64_t n, int digits) {
  std::string out;
  AppendPadded(out, n, static_cast<size_t>(std::max(0, digits)));
  return out;
}

TAutoNumbering::TAutoNumbering(int digits, std::string folder, bool inSubfolders, const IFileLookup& files)
    : digits_(static_cast<size_t>(std::max(0, digits))),
      folder_(std::move(folder)),
      inSubfolders_(inSubfolders),
      files_(files) {}

uint64_t TAutoNumbering::FirstNotTaken(uint32_t group, uint64_t n) {
  uint64_t free = n;
  for (const uint64_t* link = taken_.Find(group, free); link; link = taken_.Find(group, free)) free = *link;
  // Point the whole chain straight at the answer for the next search.
  while (n != free) {
    uint64_t* link = taken_.Find(group, n);
    n = *link;
    *link = free;
  }
  return free;
}

void TAutoNumbering::Reserve(size_t entries) {
  groups_.Reserve(entries);
  searches_.Reserve(entries);
  taken_.Reserve(entries);
  searchGroup_.reserve(entries);
  resume_.reserve(entries);
}

void TAutoNumbering::Number(std::string& baseBytes, std::string_view extension, const TText* decoded) {
  // The search key: base and extension, the base's length in front to keep
  // different splits of the same bytes apart.
  char length[24];
  key_.assign(length, std::to_chars(length, length + sizeof length, baseBytes.size()).ptr).push_back(':');
  key_.append(baseBytes).append(extension);
  const uint64_t searchHash = TStringIds::HashOf(key_);
  searches_.Prefetch(searchHash);
  // The group key: the folded base. ASCII folds to the same bytes the decoded
  // form would give, cheaply enough to make it before knowing it is needed,
  // so both tables are asked for at once.
  uint64_t groupHash = 0;
  if (!decoded) {
    groupKey_.resize(baseBytes.size());
    for (size_t i = 0; i < baseBytes.size(); ++i) {
      const char c = baseBytes[i];
      groupKey_[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    groupHash = TStringIds::HashOf(groupKey_);
    groups_.Prefetch(groupHash);
  }
  bool added;
  const uint32_t search = searches_.Intern(key_, searchHash, added);
  if (added) {
    if (decoded) {
      folded_ = *decoded;
      FoldCase(folded_);
      groupKey_.clear();
      AppendKeyBytes(folded_, groupKey_);
      groupHash = TStringIds::HashOf(groupKey_);
    }
    searchGroup_.push_back(groups_.Intern(groupKey_, groupHash, added));
    resume_.push_back(1);
  }
  const uint32_t group = searchGroup_[search];

  path_.assign(folder_);
  if (inSubfolders_) path_.append(baseBytes).push_back(kPathDelimiter);
  path_.append(baseBytes).push_back(' ');
  const size_t prefix = path_.size();
  uint64_t n = resume_[search];
  for (;; ++n) {
    n = FirstNotTaken(group, n);
    path_.resize(prefix);
    AppendPadded(path_, n, digits_);
    path_.append(extension);
    if (!files_.FileExists(path_)) break;
  }
  taken_.Set(group, n, n + 1);
  resume_[search] = n + 1;
  baseBytes.push_back(' ');
  AppendPadded(baseBytes, n, digits_);
}

}  // namespace velkaro
