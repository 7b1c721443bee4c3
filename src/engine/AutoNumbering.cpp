#include "engine/AutoNumbering.h"

#include <algorithm>
#include <charconv>

namespace velkaro {

namespace {

void AppendPadded(std::string& out, uint64_t n, size_t digits) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  const auto written = static_cast<size_t>(end - buffer);
  if (digits > written) out.append(digits - written, '0');
  out.append(buffer, end);
}

}  // namespace

std::string FormatNumber(uint64_t n, int digits) {
  std::string out;
  AppendPadded(out, n, static_cast<size_t>(std::max(0, digits)));
  return out;
}

TAutoNumbering::TAutoNumbering(int digits, const IFileLookup& files)
    : digits_(static_cast<size_t>(std::max(0, digits))), files_(files) {}

uint64_t TAutoNumbering::THanded::FirstNotTaken(uint64_t n) {
  uint64_t free = n;
  for (auto it = next.find(free); it != next.end(); it = next.find(free)) free = it->second;
  // Point the whole chain straight at the answer for the next search.
  while (n != free) {
    uint64_t& link = next[n];
    n = link;
    link = free;
  }
  return free;
}

std::string TAutoNumbering::Number(const TText& base, const std::string& baseBytes, std::string_view extension,
                                   const std::string& checkFolder) {
  folded_ = base;
  FoldCase(folded_);
  THanded& handed = handed_[folded_];

  // The resume key names folder, base and extension; the lengths in front keep
  // different splits of the same bytes apart.
  key_.clear();
  for (const size_t size : {checkFolder.size(), baseBytes.size()}) key_.append(std::to_string(size)).push_back(':');
  key_.append(checkFolder).append(baseBytes).append(extension);
  uint64_t& resume = resume_.try_emplace(key_, 1).first->second;

  path_.assign(checkFolder).append(baseBytes).push_back(' ');
  const size_t prefix = path_.size();
  uint64_t n = resume;
  for (;; ++n) {
    n = handed.FirstNotTaken(n);
    path_.resize(prefix);
    AppendPadded(path_, n, digits_);
    path_.append(extension);
    if (!files_.FileExists(path_)) break;
  }
  handed.next[n] = n + 1;
  resume = n + 1;
  return path_.substr(checkFolder.size(), path_.size() - checkFolder.size() - extension.size());
}

}  // namespace velkaro
