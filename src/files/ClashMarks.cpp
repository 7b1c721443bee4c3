#include "files/ClashMarks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <sys/stat.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

#include "files/BatchTarget.h"
#include "files/Confinement.h"
#include "kit/LargeArray.h"
#include "kit/NameHash.h"
#include "platform/FolderIndex.h"
#include "platform/FolderSnapshot.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

// What is wrong with one name of a folder, if anything.
TClash JudgeName(std::string_view name, std::size_t nameMax) {
  if (name.empty()) return TClash::EmptyName;
  if (name.find(kPathDelimiter) != std::string_view::npos) return TClash::Slash;
  if (name == "." || name == ".." || HoldsNul(name)) return TClash::NotAName;
  if (name.size() > nameMax) return TClash::TooLong;
  return TClash::None;
}

// A path below the folder split at its last delimiter: the subfolder part
// (empty for the folder itself) and the name. Two paths are one exactly when
// both parts are, so a row's target is judged on the list's own strings
// (TargetFolder's tail and NewName) without a path made for it.
struct TKey {
  std::string_view Sub, Name;
  bool operator==(const TKey&) const = default;
};

TKey Split(std::string_view path) {
  const std::size_t cut = path.rfind(kPathDelimiter);
  if (cut == std::string_view::npos) return {{}, path};
  return {path.substr(0, cut), path.substr(cut + 1)};
}

// The first element of a subfolder part: the name F itself holds.
std::string_view FirstElement(std::string_view sub) { return sub.substr(0, sub.find(kPathDelimiter)); }

// A target as the batch forms it (BatchTarget) read back into its two parts:
// without subfolders all of it after F is the new name; with them the part up
// to the first delimiter names the subfolder, none when the target begins
// with one (an empty base: F + "/" + the name). Each part must be one name,
// so a delimiter anywhere else is one inside a name. Own is what is wrong
// with the target on its own.
struct TTargetRead {
  TKey Key;
  TClash Own = TClash::None;
};
TTargetRead ReadTarget(const std::string& folder, std::string_view target, bool intoSubfolder, std::size_t nameMax) {
  if (!target.starts_with(folder)) return {{{}, target}, TClash::NotAllowed};
  const std::string_view rest = target.substr(folder.size());
  TTargetRead read{{{}, rest}};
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

// A source below the folder: its name there.
std::string_view SourceName(const std::string& folder, std::string_view source) {
  return source.starts_with(folder) ? source.substr(folder.size()) : source;
}

// One move of AnalyseMoves as the analysis sees it: source and target below
// the folder, and what is wrong with the target on its own (None when
// nothing). Views of 12 bytes instead of 16: a batch of a million moves makes
// a million of these.
class TRelativeMove {
 public:
  std::string_view Source() const { return {source_, sourceSize_}; }
  TKey Target() const { return {{sub_, subSize_}, {name_, nameSize_}}; }
  void SetSource(std::string_view source) {
    source_ = source.data();
    sourceSize_ = std::uint32_t(source.size());
  }
  void SetTarget(TKey target) {
    sub_ = target.Sub.data();
    subSize_ = std::uint32_t(target.Sub.size());
    name_ = target.Name.data();
    nameSize_ = std::uint32_t(target.Name.size());
  }
  TClash Own = TClash::None;

 private:
  const char* source_ = nullptr;
  const char* sub_ = nullptr;
  const char* name_ = nullptr;
  std::uint32_t sourceSize_ = 0, subSize_ = 0, nameSize_ = 0;
};

enum class TVerdict : std::uint8_t { Unknown, Visiting, Good, Bad };

// A row whose target is held by another row's source goes through exactly
// when that row does; following the holders ends at a row that is decided, or
// comes back round (a cycle, which the batch turns through a temporary name).
template <typename TRows>
void ResolveHolders(TClashAnalysis& analysis, std::vector<TVerdict>& verdict, const TRows& rows) {
  std::vector<std::size_t> path;
  for (std::size_t i = 0; i < verdict.size(); ++i) {
    if (verdict[i] != TVerdict::Unknown) continue;
    path.clear();
    std::size_t j = i;
    while (verdict[j] == TVerdict::Unknown) {
      verdict[j] = TVerdict::Visiting;
      path.push_back(j);
      j = analysis.Holder[j];
    }
    const TVerdict end = verdict[j] == TVerdict::Bad ? TVerdict::Bad : TVerdict::Good;
    for (const std::size_t p : path) {
      verdict[p] = end;
      if (end == TVerdict::Bad) {
        analysis.Marks[p] = TClash::Exists;
        analysis.Holder[p] = kNoRow;
        rows.Mark(p, TClash::Exists);
      }
    }
  }
}

// An entry's texts, read here only.
struct TEntryTexts {
  std::string_view Current, New, Folder;
};
TEntryTexts TextOf(const TNameEntry& entry) { return {entry.CurrentName, entry.NewName, entry.TargetFolder}; }

// A name that needs no checking beyond the name limit, with its NameHash.
[[gnu::always_inline]] inline bool PlainElement(std::string_view name, std::size_t nameMax, std::uint64_t& hash) {
  if (name.empty() || name.size() > nameMax || (name[0] == '.' && (name.size() == 1 || name == ".."))) return false;
  bool slash;
  hash = NameHash(name, kPathDelimiter, slash);
  return !slash;
}

// Whether the target is the source itself, as full paths: sub + "/" + name
// (or name alone) spelled as the source is.
[[gnu::always_inline]] inline bool IsSource(const TKey& target, std::string_view source) {
  if (target.Sub.empty()) return target.Name == source;
  return source.size() == target.Sub.size() + 1 + target.Name.size() && source.starts_with(target.Sub) &&
         source[target.Sub.size()] == kPathDelimiter && source.ends_with(target.Name);
}

// A row as read: its target, the target's PathHash, and what is wrong with
// the target on its own.
struct TRowRead {
  TKey Target;
  std::uint64_t Hash = 0;
  TClash Own = TClash::None;
};

// The row's target from the list's own strings when the batch would build a
// path that needs neither tidying nor checking beyond the name limit: a plain
// NewName in the folder, or in a plain subfolder named by TargetFolder.
// False for anything else, which goes the long way.
[[gnu::always_inline]] inline bool PlainTarget(const TEntryTexts& entry, const std::string& base, bool intoSubfolder,
                                               std::size_t nameMax, TRowRead& read) {
  std::string_view sub;
  if (intoSubfolder) {
    const std::string_view folder = entry.Folder;
    if (!folder.starts_with(base)) return false;
    sub = folder.substr(base.size());
    // BatchTarget adds a delimiter when TargetFolder has none.
    if (!sub.empty() && sub.back() == kPathDelimiter) sub.remove_suffix(1);
    std::uint64_t subHash;
    if ((!sub.empty() || folder.size() != base.size()) && !PlainElement(sub, nameMax, subHash)) return false;
  }
  std::uint64_t hash;
  if (!PlainElement(entry.New, nameMax, hash)) return false;
  read.Target = {sub, entry.New};
  read.Hash = sub.empty() ? hash : PathHash(NameHash(sub), hash);
  read.Own = IsSource(read.Target, entry.Current) ? TClash::SameAsSource : TClash::None;
  return true;
}

// The names the batch asks about: the rows' sources and targets, each slot
// saying which row has it as its source and which row claimed it first as its
// target (rows + 1; 0 for none). Open addressing over a power-of-two table of
// small slots; a slot keeps no name, the rows it names hold it. The table is
// kept from one run to the next: a slot counts in the run whose number it
// carries only, so a run starts on an empty table without clearing it.
template <typename TRows>
class TBatchNames {
 public:
  struct TSlot {
    std::uint32_t Check = 0;  // the hash's top 16 bits, then the run's number
    std::uint32_t Source = 0;
    std::uint32_t Claim = 0;
  };

  // A new run over these rows, with room for about `names` names.
  void Begin(const TRows& rows, std::size_t names);
  [[gnu::always_inline]] TSlot& Find(const TKey& key, std::uint64_t hash) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    const std::uint32_t check = CheckOf(hash, run_);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      TSlot& slot = slots_[i];
      if (std::uint16_t(slot.Check) != run_) {
        slot = {check, 0, 0};
        ++used_;
        return slot;
      }
      if (slot.Check == check && keyOf(slot) == key) return slot;
    }
  }
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

 private:
  TKey keyOf(const TSlot& slot) const {
    return slot.Source != 0 ? Split(rows_->Source(slot.Source - 1)) : rows_->Target(slot.Claim - 1);
  }
  static std::uint32_t CheckOf(std::uint64_t hash, std::uint16_t run) { return std::uint32_t(hash >> 48) << 16 | run; }
  void grow();

  const TRows* rows_ = nullptr;
  TLargeArray<TSlot> slots_, spare_;
  std::size_t mask_ = 0, used_ = 0;
  std::uint16_t run_ = 0;  // 0: no run; slots of no run carry 0 from their start
};

// Slots for that many names, at most half of them used: a power of two, 16 at least.
std::size_t TableSize(std::size_t names) {
  std::size_t size = 16;
  while (size < 2 * names) size *= 2;
  return size;
}

template <typename TRows>
void TBatchNames<TRows>::Begin(const TRows& rows, std::size_t names) {
  rows_ = &rows;
  used_ = 0;
  const std::size_t size = TableSize(names);
  if (++run_ == 0 || slots_.size() < size) {
    // A table about as large as the last one is kept; run numbers that went
    // round would find old slots their own.
    slots_.Assign(std::max(size, slots_.size()), {});
    mask_ = slots_.size() - 1;
    run_ = 1;
  }
}

template <typename TRows>
void TBatchNames<TRows>::grow() {
  slots_.Swap(spare_);
  slots_.Assign(2 * spare_.size(), {});
  mask_ = slots_.size() - 1;
  for (std::size_t j = 0; j < spare_.size(); ++j) {
    const TSlot& slot = spare_[j];
    if (std::uint16_t(slot.Check) != run_) continue;
    const TKey key = keyOf(slot);
    std::size_t i = PathHash(key.Sub, key.Name) & mask_;
    while (std::uint16_t(slots_[i].Check) == run_) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

// How many rows ahead a row's slots are asked for: the tables of a large list
// lie outside the nearer caches, and the wait for them is most of a lookup.
constexpr std::size_t kAhead = 8;

// The rows of AnalyseMoves: each move's own views.
struct TMoveRows {
  TLargeArray<TRelativeMove> Moves;
  std::string_view Source(std::size_t i) const { return Moves[i].Source(); }
  TKey Target(std::size_t i) const { return Moves[i].Target(); }
  TClash Own(std::size_t i) const { return Moves[i].Own; }
  void Mark(std::size_t, TClash) const {}
};

// The rows of MarkClashes: the checked entries themselves, their targets
// read from TargetFolder and NewName again when asked for (a million rows
// keep 16 bytes each, not a copy of their views), except for targets that
// had to be spelled out. Each row's mark goes into its entry as soon as it is
// known, while the entry is still near.
struct TEntryRow {
  TNameEntry* Entry = nullptr;
  std::uint32_t Spelled = 0;  // 1 + its place in TEntryRows::SpelledKeys; 0: a plain target
  TClash Own = TClash::None;
};
struct TEntryRows {
  TLargeArray<TEntryRow> Rows;
  std::vector<TKey> SpelledKeys;
  std::deque<std::string> Spare;  // the spelled-out targets
  std::size_t BaseSize = 0;       // F with its closing delimiter
  bool IntoSubfolder = false;
  std::string_view Source(std::size_t i) const { return TextOf(*Rows[i].Entry).Current; }
  TKey Target(std::size_t i) const {
    const TEntryRow& row = Rows[i];
    if (row.Spelled != 0) return SpelledKeys[row.Spelled - 1];
    const TEntryTexts text = TextOf(*row.Entry);
    return {IntoSubfolder ? PlainSub(text.Folder) : std::string_view{}, text.New};
  }
  TClash Own(std::size_t i) const { return Rows[i].Own; }
  // Written only when it changes: a preview like the last leaves the
  // entries' memory clean.
  void Mark(std::size_t i, TClash mark) const { SetMark(*Rows[i].Entry, mark); }
  static void SetMark(TNameEntry& entry, TClash mark) {
    if (entry.Clash != mark) entry.Clash = mark;
  }
  // TargetFolder after F, less the delimiter BatchTarget would not add.
  std::string_view PlainSub(std::string_view folder) const {
    std::string_view sub = folder.substr(BaseSize);
    if (!sub.empty() && sub.back() == kPathDelimiter) sub.remove_suffix(1);
    return sub;
  }
};

// The targets the short way has claimed: 24 bits of each hash in a slot of
// its own, so two targets are taken for one only when both their slots and
// those bits agree (about once in a hundred runs of 100,000 rows), where a
// filter would let one new target in a few hundred through to a second look
// at every row. A slot carries the number of the run that filled it, so a run
// starts on an empty table without clearing a megabyte first.
class TClaims {
 public:
  void Reset(std::size_t targets) {
    const std::size_t size = TableSize(targets);
    if (++run_ == 0 || size != slots_.size()) {
      slots_.Assign(size, 0);  // run numbers that went round would find old slots their own
      mask_ = size - 1;
      run_ = 1;
    }
  }
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // Claims the hash; true when a target with the same bits claimed it before.
  bool Put(std::uint64_t hash) {
    const std::uint32_t claim = std::uint32_t(hash >> 40) << 8 | run_;
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == claim) return true;
      if (std::uint8_t(slots_[i]) != run_) {  // free in this run
        slots_[i] = claim;
        return false;
      }
    }
  }

 private:
  TLargeArray<std::uint32_t> slots_;
  std::size_t mask_ = 0;
  std::uint8_t run_ = 0;  // 0: no run; slots of no run carry 0 from their start
};

// How many threads the short way shares a large list among at most: its
// lookups wait on memory, and a few cores' worth of waiting side by side
// is most of what there is to gain.
constexpr std::size_t kMaxShares = 4;

struct TSpelledAt {
  std::uint32_t Row;
  TKey Target;
};

// What one run of the analysis works in, kept between the runs of the marks.
template <typename TRows>
struct TAnalysisTables final : TFolderIndex::TKeptForMarks {
  TRows Rows;
  TBatchNames<TRows> Batch;
  TClashAnalysis Analysis;
  std::vector<TVerdict> Verdict;
  std::vector<std::uint64_t> SourceHash;
  // The short way's (TShortWay). 16 bits of each target's hash, by the
  // entry's place in the list: enough to pass over nearly every row when
  // looking again, in a fraction of the memory.
  TLargeArray<std::uint16_t> TargetTag;
  struct TUnsure {
    std::uint32_t Row;
    std::uint64_t Hash;
  };
  // A thread's share of the short way: the rows of one stretch of the list
  // as it read them, and the claims of one part of the hashes.
  struct alignas(64) TShare {  // written by one thread while others write theirs
    std::deque<std::string> Spare;  // its spelled-out targets
    std::vector<TSpelledAt> SpelledAt;
    // Its judged rows, by the part of their hash; 12 bytes a row, as a list
    // of a million rows keeps them.
    struct [[gnu::packed]] TClaimed {
      std::uint32_t Row;
      std::uint64_t Hash;
    };
    std::array<std::vector<TClaimed>, kMaxShares> Claimed;
    std::size_t Clashes = 0;
    TClaims Claims;
    std::vector<TUnsure> Unsure;  // of its part of the hashes
  };
  std::array<TShare, kMaxShares> Shares;
  std::vector<TUnsure> Unsure;
  std::vector<std::uint64_t> UnsureTags;  // a bit per tag
  struct TFirstOfHash {
    std::uint64_t Hash = 0;
    std::uint32_t Row = 0;  // kFree, kNotYet, or the first row with the hash
  };
  static constexpr std::uint32_t kFree = UINT32_MAX, kNotYet = UINT32_MAX - 1;
  std::vector<TFirstOfHash> FirstOfHash;
  std::vector<TSpelledAt> SpelledAt;  // in the rows' order
};

// What stands in the way of a target in a subfolder of F: looked at on disk
// only when F holds a name of that subfolder. A link there is not a folder of
// F, wherever it points (the batch never goes through one); a file there
// leaves no room for the folder, so the move cannot go through; in a folder,
// the target itself may be taken. firstHash is the NameHash of the subfolder
// part's first element.
TClash TakenInSubfolder(const TFolderIndex& disk, const std::string& folder, const TKey& target,
                        std::uint64_t firstHash) {
  if (!disk.Contains(FirstElement(target.Sub), firstHash)) return TClash::None;
  std::string path = folder;
  path.append(target.Sub);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return TClash::None;  // gone since the read: the batch makes it
  if (S_ISLNK(st.st_mode)) return TClash::NotAllowed;
  if (!S_ISDIR(st.st_mode)) return TClash::Exists;
  const bool writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  path += kPathDelimiter;
  path.append(target.Name);
  if (PathTaken(path)) return TClash::Exists;
  return writable ? TClash::None : TClash::Denied;
}

// The marks of n rows. produce(i) fills in row i, in order, some rows ahead
// of its turn, and gives its target's PathHash: the rows are read while the
// slots of the rows before are on their way from memory. sourcesListed: every
// source is a name of F that disk holds, so a source matters only to a target
// that disk holds; the sources then go into the table only once a target is
// found on disk, and a batch of new names (the common preview) never puts
// them in. Each mark is handed to rows.Mark once known (again when a holder
// turns out blocked).
template <typename TRows, typename Produce>
void Analyse(TAnalysisTables<TRows>& t, std::size_t n, Produce&& produce, const std::string& folder,
             const TFolderIndex& disk, bool sourcesListed) {
  const TRows& rows = t.Rows;
  TClashAnalysis& analysis = t.Analysis;
  analysis.Marks.resize(n);
  analysis.Holder.assign(n, kNoRow);
  std::vector<TVerdict>& verdict = t.Verdict;
  verdict.assign(n, TVerdict::Bad);
  if (n == 0) return;
  TBatchNames<TRows>& names = t.Batch;
  names.Begin(rows, sourcesListed ? n : 2 * n);

  // The hashes of the rows produced and not yet judged.
  struct THashes {
    std::uint64_t Key = 0;    // the target's PathHash
    std::uint64_t First = 0;  // of the first element of its subfolder part
    bool Judged = false;      // false: its own mark stands
  } ahead[kAhead];
  std::size_t produced = 0;
  // Row j's hashes, its slots asked for: produced now, or before when the
  // sources needed every row.
  const auto ask = [&](std::size_t j) {
    THashes& h = ahead[j % kAhead];
    if (j == produced) {
      h.Key = produce(j);
      ++produced;
      h.Judged = rows.Own(j) == TClash::None;
      if (!h.Judged) return;
    } else {
      h.Judged = rows.Own(j) == TClash::None;
      if (!h.Judged) return;
      h.Key = PathHash(rows.Target(j).Sub, rows.Target(j).Name);
    }
    names.Prefetch(h.Key);
    const TKey target = rows.Target(j);
    h.First = target.Sub.empty() ? h.Key : NameHash(FirstElement(target.Sub));
    disk.Prefetch(h.First);
  };
  // Half way: the folder's bit for the name is near by now and says whether
  // its slot will be looked at.
  const auto near = [&](std::size_t j) {
    const THashes& h = ahead[j % kAhead];
    if (h.Judged) disk.PrefetchListed(h.First);
  };
  bool sourcesIn = false;
  const auto putSourcesIn = [&] {
    sourcesIn = true;
    for (; produced < n; ++produced) produce(produced);
    std::vector<std::uint64_t>& hash = t.SourceHash;
    hash.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const TKey key = Split(rows.Source(i));
      hash[i] = PathHash(key.Sub, key.Name);
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) names.Prefetch(hash[i + kAhead]);
      if (rows.Source(i).empty()) continue;
      names.Find(Split(rows.Source(i)), hash[i]).Source = std::uint32_t(i + 1);
    }
  };
  if (!sourcesListed) putSourcesIn();

  // Row i's mark; a row whose target another row's source holds waits for
  // ResolveHolders.
  const auto judge = [&](std::size_t i, const THashes& h) {
    if (!h.Judged) return rows.Own(i);
    const TKey target = rows.Target(i);
    const bool inFolder = target.Sub.empty();
    auto* slot = &names.Find(target, h.Key);
    if (slot->Claim != 0) return TClash::Duplicate;
    slot->Claim = std::uint32_t(i + 1);
    const bool onDisk = inFolder && disk.Contains(target.Name, h.Key);
    if (onDisk && !sourcesIn) {
      putSourcesIn();
      slot = &names.Find(target, h.Key);  // the table may have grown
    }
    if (slot->Source != 0) {
      analysis.Holder[i] = slot->Source - 1;
      verdict[i] = TVerdict::Unknown;
      return TClash::None;
    }
    if (inFolder && onDisk) return TClash::Exists;
    if (!inFolder) {
      if (const TClash taken = TakenInSubfolder(disk, folder, target, h.First); taken != TClash::None) return taken;
    }
    verdict[i] = TVerdict::Good;
    return TClash::None;
  };

  constexpr std::size_t kNear = kAhead / 2;
  for (std::size_t j = 0; j < n && j < kAhead; ++j) ask(j);
  for (std::size_t j = 0; j < n && j < kNear; ++j) near(j);
  for (std::size_t i = 0; i < n; ++i) {
    const THashes h = ahead[i % kAhead];
    if (i + kAhead < n) ask(i + kAhead);
    if (i + kNear < n) near(i + kNear);
    const TClash mark = judge(i, h);
    analysis.Marks[i] = mark;
    rows.Mark(i, mark);
  }
  ResolveHolders(analysis, verdict, rows);
}

// A target the batch would spell out first (BatchTarget), kept in `spare`:
// the long way for the rare row whose target is not plain.
[[gnu::noinline]] TRowRead SpelledTarget(const TNameEntry& entry, const std::string& base, bool intoSubfolder,
                                         std::size_t nameMax, std::deque<std::string>& spare) {
  TRowRead r;
  const std::string& target = spare.emplace_back(BatchTarget(entry, base, intoSubfolder));
  const std::string_view source = TextOf(entry).Current;
  const TTargetRead read = ReadTarget(base, target, intoSubfolder, nameMax);
  r.Target = read.Key;
  r.Hash = PathHash(r.Target.Sub, r.Target.Name);
  r.Own = target.size() == base.size() + source.size() && target.starts_with(base) && target.ends_with(source)
              ? TClash::SameAsSource
              : read.Own;
  return r;
}

// Runs work(0, missing) to work(count - 1, 0) side by side, work(0) on this
// thread, and returns when all are done. missing: how many threads could not
// be had, whose work is then never run.
template <typename Work>
void RunSideBySide(std::size_t count, Work&& work) {
  std::vector<std::thread> others;
  others.reserve(count);
  std::size_t missing = 0;
  for (std::size_t k = 1; k < count; ++k) {
    try {
      others.emplace_back(work, k, 0);
    } catch (const std::system_error&) {
      missing = count - k;
      break;
    }
  }
  work(0, missing);
  for (std::thread& other : others) other.join();
}

// The marks of the common preview the short way. Every source is a listed
// name of F, so only a target that F holds can be another row's source: while
// no target in F is on disk, no row waits for another, and a row's mark is its
// own, the disk's, or Duplicate for a target an earlier row claimed. The
// claims keep 4 bytes a slot (TClaims) instead of the batch's table, and only
// the rows whose claim was there before are looked at again (a duplicate, or
// once in billions two targets alike in those bytes). Writes every entry's
// mark and gives the number of clashes;
// nothing when a target in F is on disk, or two targets share a hash: the
// long way (Analyse) then marks the rows from the start.
//
// A large list is shared among threads twice over: each reads and judges a
// stretch of the rows, then each claims the targets whose hash falls in its
// part, in the rows' order. A target's rows all fall in one part, so the
// claims find the same earlier rows as one thread going down the list would.
class TShortWay {
 public:
  TShortWay(std::span<TNameEntry* const> entries, const std::string& base, bool intoSubfolder, std::size_t nameMax,
            const TFolderIndex& disk, TAnalysisTables<TEntryRows>& t, std::size_t rowsPerThread)
      : entries_(entries), base_(base), intoSubfolder_(intoSubfolder), nameMax_(nameMax), disk_(disk), t_(t),
        shares_(SharesFor(entries.size(), rowsPerThread)), readDone_(std::ptrdiff_t(shares_)) {}

  std::optional<std::size_t> Run() {
    t_.TargetTag.Resize(entries_.size());
    RunSideBySide(shares_, [this](std::size_t k, std::size_t missing) { work(k, missing); });
    if (failed_) std::rethrow_exception(failed_);
    if (givenUp_) return std::nullopt;
    clashes_ = 0;
    t_.SpelledAt.clear();
    t_.Unsure.clear();
    for (std::size_t k = 0; k < shares_; ++k) {
      const auto& share = t_.Shares[k];
      clashes_ += share.Clashes;
      t_.SpelledAt.insert(t_.SpelledAt.end(), share.SpelledAt.begin(), share.SpelledAt.end());
      t_.Unsure.insert(t_.Unsure.end(), share.Unsure.begin(), share.Unsure.end());
    }
    if (t_.Unsure.empty()) return clashes_;
    std::sort(t_.Unsure.begin(), t_.Unsure.end(), [](const auto& a, const auto& b) { return a.Row < b.Row; });
    if (!settle()) return std::nullopt;
    return clashes_;
  }

 private:
  static constexpr std::size_t kBlock = 32;
  static std::uint16_t TagOf(std::uint64_t hash) { return std::uint16_t(hash); }  // bits the filters leave
  // The part of the claims a hash falls in: bits no table of the claims uses.
  std::size_t PartOf(std::uint64_t hash) const { return (hash >> 36) & (shares_ - 1); }
  // 1, 2 or 4: each thread with rowsPerThread rows at least, and no more
  // threads than cores.
  static std::size_t SharesFor(std::size_t rows, std::size_t rowsPerThread) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::size_t shares = 1;
    while (2 * shares <= kMaxShares && 2 * shares <= cores && rows / (2 * shares) >= rowsPerThread) shares *= 2;
    return shares;
  }
  struct TRead {
    TRowRead Row;  // an unchecked entry's: no target, the mark None
    std::uint64_t First = 0;  // NameHash of the name F holds: the target's, or its subfolder part's first
    bool Judged = false;      // checked, and no mark of its own
  };
  using TShare = TAnalysisTables<TEntryRows>::TShare;

  // Thread k's work: its stretch of the rows, then its part of the claims.
  // With threads missing, the rows are not all read: the work is given up.
  void work(std::size_t k, std::size_t missing) {
    if (missing != 0) {
      givenUp_ = true;
      for (std::size_t i = 0; i < missing; ++i) readDone_.arrive_and_drop();
    }
    guarded([&] { read(k); });
    readDone_.arrive_and_wait();
    if (!givenUp_) guarded([&] { claim(k); });
  }
  template <typename Work>
  void guarded(Work&& work) {
    try {
      work();
    } catch (...) {
      const std::lock_guard lock(failing_);
      if (!failed_) failed_ = std::current_exception();
      givenUp_ = true;
    }
  }

  // Reads and judges the rows of stretch k: the marks of their own and the
  // disk's, and each judged row's target for the claims.
  void read(std::size_t k) {
    TShare& share = t_.Shares[k];
    share.Clashes = 0;
    share.SpelledAt.clear();
    share.Spare.clear();
    for (auto& claimed : share.Claimed) claimed.clear();
    if (shares_ == 1) {
      share.Claims.Reset(entries_.size());
      share.Unsure.clear();
    }
    const std::size_t n = entries_.size();
    const std::size_t end = n * (k + 1) / shares_;
    // A block of entries is read and its filters' words asked for, then
    // judged: the words come from memory while the rest of the block is read.
    TRead block[kBlock];
    for (std::size_t begin = n * k / shares_; begin < end; begin += kBlock) {
      if (givenUp_.load(std::memory_order_relaxed)) return;
      const std::size_t blockEnd = std::min(end, begin + kBlock);
      for (std::size_t p = begin; p < blockEnd; ++p) ask(p, block[p - begin], share);
      for (std::size_t p = begin; p < blockEnd; ++p) {
        const std::optional<TClash> mark = judge(p, block[p - begin], share);
        if (!mark) {
          givenUp_ = true;
          return;
        }
        share.Clashes += IsClash(*mark);
        TEntryRows::SetMark(*entries_[p], *mark);
      }
    }
  }

  [[gnu::always_inline]] void ask(std::size_t p, TRead& r, TShare& share) {
    const TNameEntry& entry = *entries_[p];
    r.Judged = false;
    if (!entry.Checked) {
      r.Row.Own = TClash::None;
      t_.TargetTag[p] = 0;
      return;
    }
    if (!PlainTarget(TextOf(entry), base_, intoSubfolder_, nameMax_, r.Row)) {
      r.Row = SpelledTarget(entry, base_, intoSubfolder_, nameMax_, share.Spare);
      share.SpelledAt.push_back({std::uint32_t(p), r.Row.Target});
    }
    t_.TargetTag[p] = TagOf(r.Row.Hash);
    r.Judged = r.Row.Own == TClash::None;
    if (!r.Judged) return;
    if (shares_ == 1) share.Claims.Prefetch(r.Row.Hash);
    const TKey& target = r.Row.Target;
    r.First = target.Sub.empty() ? r.Row.Hash : NameHash(FirstElement(target.Sub));
    disk_.Prefetch(r.First);
  }

  [[gnu::always_inline]] std::optional<TClash> judge(std::size_t p, const TRead& r, TShare& share) {
    if (!r.Judged) return r.Row.Own;
    if (shares_ == 1) {
      claimNow(share, std::uint32_t(p), r.Row.Hash);
    } else {
      share.Claimed[PartOf(r.Row.Hash)].push_back({std::uint32_t(p), r.Row.Hash});
    }
    const TKey& target = r.Row.Target;
    if (target.Sub.empty()) {
      if (disk_.Contains(target.Name, r.Row.Hash)) return std::nullopt;
      return TClash::None;
    }
    // A link's row, or a read-only folder's, claims its target but carries no
    // mark judged() knows:
    // the long way marks the batch then.
    const TClash taken = TakenInSubfolder(disk_, base_, target, r.First);
    if (taken == TClash::NotAllowed || taken == TClash::Denied) return std::nullopt;
    return taken;
  }

  // The rows whose claim was there before are the ones to look at again.
  [[gnu::always_inline]] static void claimNow(TShare& mine, std::uint32_t row, std::uint64_t hash) {
    if (mine.Claims.Put(hash)) mine.Unsure.push_back({row, hash});
  }
  // Claims the targets of part k, stretch by stretch. One thread alone
  // claimed each target as it read it.
  void claim(std::size_t k) {
    if (shares_ == 1) return;
    TShare& mine = t_.Shares[k];
    std::size_t count = 0;
    for (std::size_t s = 0; s < shares_; ++s) count += t_.Shares[s].Claimed[k].size();
    mine.Claims.Reset(count);
    mine.Unsure.clear();
    for (std::size_t s = 0; s < shares_; ++s) {
      const auto& claimed = t_.Shares[s].Claimed[k];
      for (std::size_t i = 0; i < claimed.size(); ++i) {
        if (i + kAhead < claimed.size()) mine.Claims.Prefetch(claimed[i + kAhead].Hash);
        claimNow(mine, claimed[i].Row, claimed[i].Hash);
      }
    }
  }

  // The entry's target again, for the few rows looked at twice.
  TKey targetOf(std::size_t p) const {
    const auto& spelled = t_.SpelledAt;
    const auto at = std::lower_bound(spelled.begin(), spelled.end(), p,
                                     [](const auto& s, std::size_t row) { return s.Row < row; });
    if (at != spelled.end() && at->Row == p) return at->Target;
    const TEntryTexts text = TextOf(*entries_[p]);
    return {intoSubfolder_ ? t_.Rows.PlainSub(text.Folder) : std::string_view{}, text.New};
  }
  // Whether the entry was judged (its target claimed): checked, and no mark
  // of its own, which Exists and None never are.
  bool judged(std::size_t p) const {
    const TNameEntry& entry = *entries_[p];
    return entry.Checked && (entry.Clash == TClash::None || entry.Clash == TClash::Exists);
  }

  // The rows the claims' filter could not tell from an earlier target: each
  // is a Duplicate when the first judged row with its hash has its target.
  // False when that row's target is another (two targets with one hash).
  bool settle() {
    using TFirst = TAnalysisTables<TEntryRows>::TFirstOfHash;
    constexpr std::uint32_t kFree = TAnalysisTables<TEntryRows>::kFree;
    constexpr std::uint32_t kNotYet = TAnalysisTables<TEntryRows>::kNotYet;
    std::vector<TFirst>& first = t_.FirstOfHash;
    const std::size_t size = TableSize(t_.Unsure.size());
    const std::size_t mask = size - 1;
    first.assign(size, {0, kFree});
    const auto find = [&](std::uint64_t hash) -> TFirst& {
      std::size_t i = hash & mask;
      while (first[i].Row != kFree && first[i].Hash != hash) i = (i + 1) & mask;
      return first[i];
    };
    // Nearly every row's tag is none of theirs: a bit per tag, small enough
    // for the nearest cache, says so without the branch guessing wrong.
    std::vector<std::uint64_t>& theirs = t_.UnsureTags;
    theirs.assign(std::size_t(1) << 10, 0);
    for (const auto& [row, hash] : t_.Unsure) {
      theirs[TagOf(hash) >> 6] |= std::uint64_t(1) << (TagOf(hash) & 63);
      find(hash) = {hash, kNotYet};
    }
    // Every row up to the last unsure one, in order: the first judged row
    // with a hash claims it.
    const auto& tag = t_.TargetTag;
    for (std::size_t p = 0; p <= t_.Unsure.back().Row; ++p) {
      if (((theirs[tag[p] >> 6] >> (tag[p] & 63)) & 1) == 0) [[likely]] continue;
      if (!judged(p)) continue;
      const TKey target = targetOf(p);
      TFirst& slot = find(PathHash(target.Sub, target.Name));
      if (slot.Row == kFree) continue;
      if (slot.Row == kNotYet) {
        slot.Row = std::uint32_t(p);
      } else if (target == targetOf(slot.Row)) {
        TNameEntry& entry = *entries_[p];
        clashes_ += entry.Clash == TClash::None;  // Exists counted already
        entry.Clash = TClash::Duplicate;
      } else {
        return false;
      }
    }
    return true;
  }

  std::span<TNameEntry* const> entries_;
  const std::string& base_;
  const bool intoSubfolder_;
  const std::size_t nameMax_;
  const TFolderIndex& disk_;
  TAnalysisTables<TEntryRows>& t_;
  const std::size_t shares_;
  std::barrier<> readDone_;  // every stretch read before any part is claimed
  std::atomic<bool> givenUp_ = false;
  std::mutex failing_;
  std::exception_ptr failed_;  // the first a thread threw
  std::size_t clashes_ = 0;
};

// A row of a batch as the pass below sees it: its source's name in F and its
// target read back (ReadTarget).
struct TLeavingRow {
  std::string_view Source;
  TKey Target;
  TClash* Mark;
};

// Whether F holds the name as something that is no folder (and no link,
// which is outside anyway): a file in the way of a subfolder of that name.
bool FileInTheWay(const std::string& folder, std::string_view name) {
  struct stat st;
  return ::lstat((folder + std::string(name)).c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
}

// A subfolder whose name F holds as a file is no clash when an earlier row
// moves that very file away and no moving row takes the name again: the
// batch, in list order, makes the folder once the name is free. Only the
// row's place needs care: a row whose own source is a moving row's target
// goes earlier than its list place (see MoveOrder), so it is left marked.
// Rows are in list order; a row's mark changes from Exists to None.
void FreeSubfoldersLeftBefore(const std::string& folder, std::vector<TLeavingRow>& rows) {
  std::unordered_map<std::string_view, std::size_t> rowOf;
  std::unordered_set<std::string_view> movedInto;  // names in F a moving row goes to
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rowOf.emplace(rows[i].Source, i);
    if (*rows[i].Mark == TClash::None && rows[i].Target.Sub.empty()) movedInto.insert(rows[i].Target.Name);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view sub = rows[r].Target.Sub;
    if (*rows[r].Mark != TClash::Exists || sub.empty() || movedInto.contains(rows[r].Source)) continue;
    const auto leaving = rowOf.find(sub);
    if (leaving == rowOf.end() || leaving->second >= r || *rows[leaving->second].Mark != TClash::None) continue;
    if (movedInto.contains(sub) || !FileInTheWay(folder, sub)) continue;
    *rows[r].Mark = TClash::None;
  }
}

// Whether any row is one FreeSubfoldersLeftBefore may free: most batches
// have none, and then no table is built.
template <typename Target>
bool AnyInTheWay(std::size_t n, const std::string& folder, Target&& subOf) {
  for (std::size_t i = 0; i < n; ++i) {
    if (const std::optional<std::string_view> sub = subOf(i); sub && !sub->empty() && FileInTheWay(folder, *sub))
      return true;
  }
  return false;
}

std::size_t CountClashes(std::span<const TClash> marks) {
  std::size_t count = 0;
  for (const TClash mark : marks) count += IsClash(mark) ? 1 : 0;
  return count;
}

// FreeSubfoldersLeftBefore over the list's checked entries, after either
// way of marking them; how many marks it took away.
std::size_t FreeEntriesLeftBefore(std::span<TNameEntry* const> entries, const std::string& base,
                                  std::size_t nameMax) {
  std::deque<std::string> spare;
  const auto read = [&](const TNameEntry& entry) {
    return ReadTarget(base, spare.emplace_back(BatchTarget(entry, base, true)), true, nameMax).Key;
  };
  const auto existsSub = [&](std::size_t i) -> std::optional<std::string_view> {
    if (!entries[i]->Checked || entries[i]->Clash != TClash::Exists) return std::nullopt;
    return read(*entries[i]).Sub;
  };
  if (!AnyInTheWay(entries.size(), base, existsSub)) return 0;
  std::vector<TLeavingRow> rows;
  for (TNameEntry* entry : entries)
    if (entry->Checked) rows.push_back({TextOf(*entry).Current, read(*entry), &entry->Clash});
  std::size_t freed = 0;
  for (const TLeavingRow& row : rows) freed += *row.Mark == TClash::Exists ? 1 : 0;
  FreeSubfoldersLeftBefore(base, rows);
  for (const TLeavingRow& row : rows) freed -= *row.Mark == TClash::Exists ? 1 : 0;
  return freed;
}

}  // namespace

TClashAnalysis AnalyseMoves(const std::vector<TPlannedMove>& moves, const std::string& folder,
                            std::shared_ptr<const TFolderSnapshot> listed, bool intoSubfolder, TReadTrust trust) {
  const std::size_t nameMax = NameMax(folder);
  TAnalysisTables<TMoveRows> t;
  t.Rows.Moves.Resize(moves.size());
  const auto produce = [&](std::size_t i) {
    const TPlannedMove& move = moves[i];
    TRelativeMove& r = t.Rows.Moves[i];
    r = {};
    r.SetSource(SourceName(folder, move.Source));
    const TTargetRead read = ReadTarget(folder, move.Target, intoSubfolder, nameMax);
    r.SetTarget(read.Key);
    r.Own = move.Target == move.Source ? TClash::SameAsSource : read.Own;
    return PathHash(read.Key.Sub, read.Key.Name);
  };
  TFolderIndex disk;
  disk.Refresh(folder, listed, trust);
  // Taken, the read holds every source.
  const bool sourcesListed = listed && disk.Read() == listed;
  Analyse(t, moves.size(), produce, folder, disk, sourcesListed);
  std::vector<TClash>& marks = t.Analysis.Marks;
  const auto existsSub = [&](std::size_t i) -> std::optional<std::string_view> {
    if (marks[i] != TClash::Exists) return std::nullopt;
    return t.Rows.Moves[i].Target().Sub;
  };
  if (intoSubfolder && CountClashes(marks) > 0 && AnyInTheWay(moves.size(), folder, existsSub)) {
    std::vector<TLeavingRow> rows;
    rows.reserve(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i)
      rows.push_back({t.Rows.Moves[i].Source(), t.Rows.Moves[i].Target(), &marks[i]});
    FreeSubfoldersLeftBefore(folder, rows);
  }
  t.Analysis.ClashCount = CountClashes(marks);
  return std::move(t.Analysis);
}

std::vector<TPlannedMove> MovesOfChecked(const TEntryList& list, const std::string& folder, bool intoSubfolder) {
  const std::string base = IncludeTrailingDelimiter(folder);
  std::vector<TPlannedMove> moves;
  moves.reserve(std::size_t(list.FMarkCount()));
  for (const TNameEntry* entry : list.Entries()) {
    if (entry->Checked) moves.push_back({base + entry->CurrentName, BatchTarget(*entry, base, intoSubfolder)});
  }
  return moves;
}

// The moves of the checked entries below the folder, without building a path
// for a target that is plain (see PlainTarget).
std::size_t MarkClashes(TEntryList& list, const std::string& folder, bool intoSubfolder, TFolderIndex* kept,
                        std::size_t rowsPerThread) {
  const std::string base = IncludeTrailingDelimiter(folder);
  const std::size_t nameMax = NameMax(base);
  TFolderIndex fresh;
  TFolderIndex& disk = kept ? *kept : fresh;
  std::unique_ptr<TFolderIndex::TKeptForMarks>& tables = disk.KeptForMarks();
  if (!tables) tables = std::make_unique<TAnalysisTables<TEntryRows>>();
  auto& t = static_cast<TAnalysisTables<TEntryRows>&>(*tables);  // only made here
  disk.Refresh(base, list.FolderSnapshot());
  // The names come from the list's own listing: every source is among them.
  const bool sourcesListed = list.FolderSnapshot() && disk.Read() == list.FolderSnapshot();

  TEntryRows& rows = t.Rows;
  rows.BaseSize = base.size();
  rows.IntoSubfolder = intoSubfolder;
  std::size_t clashes = 0;
  const auto markEntries = [&](std::span<TNameEntry* const> entries) {
    if (sourcesListed) {
      TShortWay shortWay(entries, base, intoSubfolder, nameMax, disk, t, rowsPerThread);
      if (const std::optional<std::size_t> found = shortWay.Run()) {
        clashes = *found;
        return;
      }
    }
    std::size_t checked = entries.size();
    if (std::size_t(list.FMarkCount()) != checked) {
      checked = std::size_t(std::count_if(entries.begin(), entries.end(), [](const TNameEntry* e) { return e->Checked; }));
    }
    rows.Rows.Resize(checked);
    rows.SpelledKeys.clear();
    rows.Spare.clear();
    // An unchecked entry has no mark; it is passed on the way to the next
    // checked one.
    std::size_t next = 0;
    const auto produce = [&](std::size_t i) {
      TNameEntry* entry = entries[next++];
      while (!entry->Checked && next < entries.size()) {
        TEntryRows::SetMark(*entry, TClash::None);
        entry = entries[next++];
      }
      TRowRead r;
      if (PlainTarget(TextOf(*entry), base, intoSubfolder, nameMax, r)) {
        rows.Rows[i] = {entry, 0, r.Own};
        return r.Hash;
      }
      r = SpelledTarget(*entry, base, intoSubfolder, nameMax, rows.Spare);
      rows.SpelledKeys.push_back(r.Target);
      rows.Rows[i] = {entry, std::uint32_t(rows.SpelledKeys.size()), r.Own};
      return r.Hash;
    };
    Analyse(t, checked, produce, base, disk, sourcesListed);
    for (; next < entries.size(); ++next) TEntryRows::SetMark(*entries[next], TClash::None);
    clashes = CountClashes(t.Analysis.Marks);
  };
  list.SetClashMarks([&](std::span<TNameEntry* const> entries) {
    markEntries(entries);
    // Only a list with marks can hold a row that FreeEntriesLeftBefore frees.
    if (intoSubfolder && clashes > 0) clashes -= FreeEntriesLeftBefore(entries, base, nameMax);
  });
  return clashes;
}

bool ClearClashes(TEntryList& list) {
  bool any = false;
  for (const TNameEntry* entry : list.Entries()) any = any || entry->Clash != TClash::None;
  if (any) {
    list.SetClashMarks([](std::span<TNameEntry* const> entries) {
      for (TNameEntry* entry : entries) entry->Clash = TClash::None;
    });
  }
  return any;
}

std::string ClashReason(TClash clash) {
  switch (clash) {
    case TClash::None: break;
    case TClash::SameAsSource: return "Der neue Name ist der alte; hier ändert sich nichts.";
    case TClash::Exists: return "Das Ziel gibt es schon, und diese Aktion macht es nicht frei.";
    case TClash::Duplicate: return "Eine Zeile weiter oben hat dasselbe Ziel.";
    case TClash::NotAllowed: return "Das Ziel läge nicht im gewählten Ordner.";
    case TClash::EmptyName: return "Der neue Name ist leer.";
    case TClash::TooLong: return "Der neue Name ist länger, als das Dateisystem erlaubt.";
    case TClash::Slash: return "Der neue Name enthält einen Schrägstrich";
    case TClash::Denied: return "In den Zielordner darf nichts geschrieben werden.";
    case TClash::NotAName: return "Der neue Name ist kein Dateiname: „.“, „..“ oder mit einem Nullzeichen.";
  }
  return {};
}

TClash JudgeFolderToMake(const std::string& folder, std::string_view targetFolder) {
  const std::string base = IncludeTrailingDelimiter(folder);
  if (!targetFolder.starts_with(base)) return base.starts_with(targetFolder) ? TClash::EmptyName : TClash::NotAllowed;
  // The preview ends every target folder in one delimiter of its own; what
  // is before it is the name. Without one, the folder part is what is made.
  std::string_view name = targetFolder.substr(base.size());
  if (name.ends_with(kPathDelimiter)) {
    name.remove_suffix(1);
  } else {
    const std::size_t cut = name.rfind(kPathDelimiter);
    name = cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut);
  }
  return JudgeName(name, NameMax(base));
}

std::vector<TClash> MarkFolderClashes(TEntryList& list, const std::string& folder) {
  std::vector<TClash> marks;
  std::unordered_set<std::string> made;
  list.SetClashMarks([&](std::span<TNameEntry* const> entries) {
    for (TNameEntry* entry : entries) {
      TClash mark = TClash::None;
      if (entry->Checked) {
        mark = JudgeFolderToMake(folder, entry->TargetFolder);
        if (mark == TClash::None) {
          std::string path = ContainingFolder(entry->TargetFolder);
          struct stat st;
          if (!made.insert(path).second) {
            mark = TClash::Duplicate;
          } else if (::lstat(path.c_str(), &st) == 0) {
            mark = TClash::Exists;
          }
        }
        marks.push_back(mark);
      }
      if (entry->Clash != mark) entry->Clash = mark;
    }
  });
  return marks;
}

bool IsRefused(TClash clash) {
  switch (clash) {
    case TClash::None:
    case TClash::SameAsSource:
    case TClash::Exists:
    case TClash::Duplicate:
    case TClash::Denied: return false;
    default: return true;
  }
}

std::string RefusalText(TClash clash) {
  if (clash == TClash::NotAllowed) return ConfinementText(TConfinement::Outside);
  return ClashReason(clash);
}

}  // namespace velkaro
