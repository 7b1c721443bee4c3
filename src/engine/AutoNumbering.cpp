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

void AppendAsciiFolded(std::string_view bytes, std::string& out) {
  const size_t at = out.size();
  out.resize(at + bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    out[at + i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
}

uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

// Least significant byte first over the high halves: four passes, whatever
// the values are.
void SortByHighHalf(std::vector<uint64_t>& values) {
  std::vector<uint64_t> other(values.size());
  for (int shift = 32; shift < 64; shift += 8) {
    size_t count[257] = {};
    for (const uint64_t v : values) ++count[((v >> shift) & 0xFF) + 1];
    for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
    for (const uint64_t v : values) other[count[(v >> shift) & 0xFF]++] = v;
    values.swap(other);
  }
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
  uint64_t* first = taken_.Find(group, n);
  if (!first) return n;
  uint64_t free = *first;
  for (const uint64_t* link = taken_.Find(group, free); link; link = taken_.Find(group, free)) free = *link;
  // Point the whole chain straight at the answer for the next search (the
  // table does not change meanwhile, so first still points into it).
  for (n = *first, *first = free; n != free;) {
    uint64_t* link = taken_.Find(group, n);
    n = *link;
    *link = free;
  }
  return free;
}

void TAutoNumbering::Reserve(size_t entries, size_t groups) {
  // Every entry takes a number; a group has one search per extension, which
  // the tables make room for as they come.
  groups_.Reserve(groups);
  searches_.Reserve(groups);
  taken_.Reserve(entries);
}

void TAutoNumbering::MakeGroupKey(std::string_view base, const TText* decoded, TText& folded, std::string& key) {
  if (!decoded) {
    // ASCII folds to the same bytes the decoded form would give.
    AppendAsciiFolded(base, key);
    return;
  }
  folded = *decoded;
  FoldCase(folded);
  AppendKeyBytes(folded, key);
}

void TAutoNumbering::Number(std::string& base, std::string_view extension, const TText* decoded) {
  groupKey_.clear();
  MakeGroupKey(base, decoded, folded_, groupKey_);
  const uint64_t n = NumberInGroup(base, extension, groupKey_, TStringIds::HashOf(groupKey_));
  base.push_back(' ');
  AppendPadded(base, n, digits_);
}

uint64_t TAutoNumbering::NumberInGroup(std::string_view baseBytes, std::string_view extension,
                                       std::string_view groupKey, uint64_t groupHash) {
  // The search key: base and extension, the base's length in front to keep
  // different splits of the same bytes apart.
  char length[24];
  key_.assign(length, std::to_chars(length, length + sizeof length, baseBytes.size()).ptr).push_back(':');
  key_.append(baseBytes).append(extension);
  const uint64_t searchHash = TStringIds::HashOf(key_);
  // Both tables are asked for at once.
  searches_.Prefetch(searchHash);
  groups_.Prefetch(groupHash);
  bool added;
  const uint32_t search = searches_.Intern(key_, searchHash, added);
  if (added) {
    searchGroup_.push_back(groups_.Intern(groupKey, groupHash, added));
    resume_.push_back(1);
  }
  const uint32_t group = searchGroup_[search];

  path_.assign(folder_);
  if (inSubfolders_) path_.append(baseBytes).push_back(kPathDelimiter);
  const bool noneThere = inSubfolders_ && !files_.MayHoldFiles(path_);
  path_.append(baseBytes).push_back(' ');
  const size_t prefix = path_.size();
  uint64_t n = resume_[search];
  for (;; ++n) {
    n = FirstNotTaken(group, n);
    if (noneThere) break;
    path_.resize(prefix);
    AppendPadded(path_, n, digits_);
    path_.append(extension);
    if (!files_.FileExists(path_)) break;
  }
  taken_.Insert(group, n, n + 1);  // n was free
  resume_[search] = n + 1;
  return n;
}

uint64_t TAutoNumbering::NumberAlone(std::string_view base, std::string_view extension) {
  path_.assign(folder_);
  if (inSubfolders_) {
    // Most subfolders are not there yet: the first candidate is free. In a
    // folder without any subfolder, that holds for every base that names
    // one folder right in it, without a question per base.
    if (noFolders_ && IsEntryName(base)) return 1;
    path_.append(base).push_back(kPathDelimiter);
    if (!files_.MayHoldFiles(path_)) return 1;
  }
  path_.append(base).push_back(' ');
  const size_t prefix = path_.size();
  uint64_t n = 1;
  for (;; ++n) {
    path_.resize(prefix);
    AppendPadded(path_, n, digits_);
    path_.append(extension);
    if (!files_.FileExists(path_)) return n;
  }
}

void TAutoNumbering::Announce(std::string_view base, const TText* decoded) {
  groupKey_.clear();
  MakeGroupKey(base, decoded, folded_, groupKey_);
  TAnnounced a{TagOf(TStringIds::HashOf(groupKey_)), kAsciiKey, 0, 0};
  if (decoded) {
    a.keyAt = static_cast<uint32_t>(announcedKeys_.size());
    a.keyLength = static_cast<uint32_t>(groupKey_.size());
    announcedKeys_.append(groupKey_);
  }
  announced_.push_back(a);
}

void TAutoNumbering::FinishAnnouncing() {
  finished_ = true;
  noFolders_ = inSubfolders_ && !files_.MayHoldFolders(folder_);
  auto& records = announced_;
  // Tag and position side by side, sorted by tag: equal tags stand together.
  std::vector<uint64_t> order(records.size());
  for (size_t i = 0; i < records.size(); ++i) order[i] = uint64_t{records[i].tag} << 32 | i;
  SortByHighHalf(order);
  // Bases of equal tags may share a group (or only a part of their hashes,
  // which costs the tables but changes nothing).
  size_t sharing = 0, groups = 0;
  for (size_t i = 0; i < order.size();) {
    size_t end = i + 1;
    while (end < order.size() && order[end] >> 32 == order[i] >> 32) ++end;
    if (end - i > 1) {
      for (size_t k = i; k < end; ++k) records[static_cast<uint32_t>(order[k])].shared = 1;
      sharing += end - i;
      ++groups;
    }
    i = end;
  }
  Reserve(sharing, groups);
}

void TAutoNumbering::NumberNext(std::string& name, size_t baseLength) {
  if (!finished_) FinishAnnouncing();
  const TAnnounced& a = announced_[next_++];
  const std::string_view base = std::string_view(name).substr(0, baseLength);
  const std::string_view extension = std::string_view(name).substr(baseLength);
  uint64_t n;
  if (!a.shared) {
    n = NumberAlone(base, extension);
  } else {
    groupKey_.clear();
    if (a.keyAt == kAsciiKey) {
      AppendAsciiFolded(base, groupKey_);
    } else {
      groupKey_.assign(announcedKeys_, a.keyAt, a.keyLength);
    }
    n = NumberInGroup(base, extension, groupKey_, TStringIds::HashOf(groupKey_));
  }
  // " n" goes in before the extension.
  key_.assign(1, ' ');
  AppendPadded(key_, n, digits_);
  name.insert(baseLength, key_);
}

}  // namespace velkaro
