#include "platform/FolderIndex.h"

#include <dirent.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "kit/WordBytes.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

bool StillRight(const TFolderSnapshot& read, const std::optional<TFolderStamp>& now, TReadTrust trust) {
  return read.Complete() && read.Stamp && (read.Stamp->OldEnough || trust == TReadTrust::OwnRead) && now &&
         *now == *read.Stamp;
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

bool MayBeFolder(unsigned char kind) { return kind == DT_DIR || kind == DT_LNK || kind == DT_UNKNOWN; }

}  // namespace

void TFolderIndex::Refresh(const std::string& folder, std::shared_ptr<const TFolderSnapshot> listed, TReadTrust trust) {
  const std::string base = IncludeTrailingDelimiter(folder);
  const std::optional<TFolderStamp> stamp = StampOf(folder);
  // What is held was taken by its own trust, which is not known any more.
  if (base == folder_ && StillRight(*names_, stamp, TReadTrust::OldStamp)) return;
  folder_ = base;
  if (listed && listed != names_ && listed->Folder == base && StillRight(*listed, stamp, trust)) {
    adopt(std::move(listed));
    return;
  }
  adopt(std::make_shared<const TFolderSnapshot>(ReadFolderSnapshot(folder)));
}

void TFolderIndex::adopt(std::shared_ptr<const TFolderSnapshot> names) {
  names_ = std::move(names);
  bytes_ = names_->Names().data();
  whole_ = names_->Complete();
  const std::vector<unsigned char>& kinds = names_->Kinds();
  const std::size_t n = names_->Count();
  slots_.Reset(n);
  filter_.Reset(n);
  folders_.Reset(std::size_t(std::count_if(kinds.begin(), kinds.end(), MayBeFolder)));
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
    slots_.Prefetch(a.Hash);
    filter_.Prefetch(a.Hash);
    next = end + 1;
  };
  for (std::size_t i = 0; i < n && i < kAhead; ++i) hashNext(ahead[i]);
  for (std::size_t i = 0; i < n; ++i) {
    TAhead& a = ahead[i % kAhead];
    const TSlot slot{a.Start, TagOf(a.Hash), std::uint16_t(a.Length)};
    slots_.Add(a.Hash) = slot;
    filter_.Add(a.Hash);
    if (MayBeFolder(kinds[i])) folders_.Add(a.Hash) = slot;
    if (i + kAhead < n) hashNext(a);
  }
}

bool TFolderIndex::onDisk(std::string_view name) const { return PathTaken(folder_ + std::string(name)); }

}  // namespace velkaro
