#include "files/FolderNameSet.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/Path.h"
#include "platform/WordBytes.h"

namespace velkaro {

namespace {

// A read may be kept while the folder's stamp stays as it was just before
// the read, but only when that stamp had settled: a change in the same clock
// tick could leave the stamp as it was.
bool StillRight(const TFolderSnapshot& read, const std::optional<TFolderStamp>& now) {
  return read.Complete() && read.Stamp && read.Stamp->Settled && now && *now == *read.Stamp;
}

// Where the name that starts at `at` ends (at its NUL): a word at a time,
// since nearly every name is shorter than a call to memchr is long.
std::size_t EndOfName(const std::string& bytes, std::size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= bytes.size(); at += 8) {
      // The lowest byte flagged is a NUL.
      const std::uint64_t zeros = word_bytes::ZeroFlags(word_bytes::Load8(bytes.data() + at));
      if (zeros != 0) return at + std::size_t(std::countr_zero(zeros)) / 8;
    }
  }
  return bytes.find('\0', at);
}

}  // namespace

void TFolderNameSet::Refresh(const std::string& folder, std::shared_ptr<const TFolderSnapshot> listed) {
  const std::string base = IncludeTrailingDelimiter(folder);
  const std::optional<TFolderStamp> stamp = StampOf(folder);
  if (base == folder_ && trusted_ && StillRight(*names_, stamp)) return;
  folder_ = base;
  if (listed && listed != names_ && listed->Folder == base && StillRight(*listed, stamp)) {
    adopt(std::move(listed));
    trusted_ = true;
    return;
  }
  auto read = std::make_shared<TFolderSnapshot>(ReadFolderSnapshot(folder));
  trusted_ = read->Stamp && read->Stamp->Settled;
  adopt(std::move(read));
}

void TFolderNameSet::TakeOwnRead(const std::string& folder, std::shared_ptr<const TFolderSnapshot> ownRead) {
  const std::string base = IncludeTrailingDelimiter(folder);
  if (!ownRead || ownRead->Folder != base || !ownRead->Complete() || !ownRead->Stamp) return Refresh(folder);
  const std::optional<TFolderStamp> stamp = StampOf(folder);
  if (!stamp || *stamp != *ownRead->Stamp) return Refresh(folder);
  folder_ = base;
  trusted_ = ownRead->Stamp->Settled;
  adopt(std::move(ownRead));
}

void TFolderNameSet::adopt(std::shared_ptr<const TFolderSnapshot> names) {
  names_ = std::move(names);
  bytes_ = names_->Names().data();
  whole_ = names_->Complete();
  const std::size_t n = names_->Count();
  // At most four fifths full: a name is looked up here only when the filter
  // lets it through, and a smaller table is less to fault in when a listing
  // is taken over.
  std::size_t size = 16;
  while (4 * size < 5 * n) size *= 2;
  slots_.Assign(size, {});
  mask_ = size - 1;
  filter_.Reset(n);
  // Each name lands anywhere in a table larger than the caches: the hashes are
  // worked out ahead, so the slot a name needs is on its way meanwhile.
  constexpr std::size_t kAhead = 16;
  struct TAhead {
    std::uint64_t Hash = 0;
    std::uint32_t Start = 0, Length = 0;
  } ahead[kAhead];
  const std::string& bytes = names_->Names();
  std::size_t next = 0;  // where the next name to hash begins
  // Inlined: a call per name costs more than half of the hash itself.
  const auto hashNext = [&](TAhead& a) __attribute__((always_inline)) {
    const std::size_t end = EndOfName(bytes, next);
    a = {NameHash(std::string_view(bytes.data() + next, end - next)), std::uint32_t(next), std::uint32_t(end - next)};
    __builtin_prefetch(&slots_[a.Hash & mask_]);
    filter_.Prefetch(a.Hash);
    next = end + 1;
  };
  for (std::size_t i = 0; i < n && i < kAhead; ++i) hashNext(ahead[i]);
  for (std::size_t i = 0; i < n; ++i) {
    TAhead& a = ahead[i % kAhead];
    std::size_t s = a.Hash & mask_;
    while (slots_[s].Tag != 0) s = (s + 1) & mask_;
    slots_[s] = {a.Start, TagOf(a.Hash), std::uint16_t(a.Length)};
    filter_.Add(a.Hash);
    if (i + kAhead < n) hashNext(a);
  }
}

bool TFolderNameSet::onDisk(std::string_view name) const { return PathTaken(folder_ + std::string(name)); }

}  // namespace velkaro
