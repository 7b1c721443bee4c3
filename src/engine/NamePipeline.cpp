#include "engine/NamePipeline.h"

#include <optional>
#include <type_traits>

#include "engine/AutoNumbering.h"
#include "engine/NameRules.h"
#include "engine/Text.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (const char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// The text rules of one Set, its texts decoded once for the run.
class TTextRules {
 public:
  explicit TTextRules(const TRenameSet& set)
      : set_(set),
        killAnfang_(Decode(set.KillAnfang)),
        killEnde_(Decode(set.KillEnde)),
        killChar_(Decode(set.KillChar)),
        replace_(Decode(set.ER), Decode(set.DU)) {}

  // Whether an all-ASCII base may be worked on as bytes.
  bool AsciiPath() const { return replace_.asciiClosed(); }

  // strays: whether a decoded base holds bytes outside any valid sequence.
  // Each rule works on the characters as they stand at its step: where the
  // removal or the replacement brings stray bytes together, they are read
  // again, so a later rule never splits what they form. Cuts at the ends and
  // inserted spaces never join bytes.
  template <class S>
  void Apply(S& base, bool strays = false) const {
    DropFirst(base, set_.LoescheAnfang);
    DropLast(base, set_.LoescheEnde);
    CutStartAt(base, killAnfang_);
    CutEndAt(base, killEnde_);
    RemoveChars(base, killChar_);
    if constexpr (std::is_same_v<S, TText>) {
      if (strays) RegroupStrayBytes(base);
    }
    ReplaceChars(base, replace_);
    if constexpr (std::is_same_v<S, TText>) {
      if (replace_.makesStrayBytes()) RegroupStrayBytes(base);
    }
    InsertSpaceAfter(base, set_.InsertSpace);
    if (set_.Trennen) SplitBeforeCapitals(base);
    if (set_.gross) CapitaliseWords(base);
    if (set_.Upper) UpperAscii(base);
    if (set_.Tauschen) MoveFirstWordToEnd(base);
    TrimBase(base);
  }

 private:
  const TRenameSet& set_;
  TText killAnfang_;
  TText killEnde_;
  TCharSet killChar_;
  TCharMap replace_;
};

// The run in two passes. The first applies the text rules to every entry and
// leaves a numbered entry's base and extension in its NewName; the second
// numbers those bases in list order. The numbers show only in NewName, so
// without Umbenennen there is nothing to number.
class TPreviewRun {
 public:
  TPreviewRun(const TRenameSet& set, const std::string& folder, const IFileLookup& files, TTextStore* store)
      : set_(set), folder_(IncludeTrailingDelimiter(folder)), rules_(set), asciiPath_(rules_.AsciiPath()),
        store_(store) {
    if (set.AutoNum && set.Umbenennen) numbering_.emplace(set.ChangeNum, folder_, set.AutoVerzeichnis, files);
    if (store_) keptFolder_ = store_->Keep(folder_);
  }

  bool Run(std::span<TNameEntry* const> entries, const TPreviewProgress* progress) {
    bool anyChecked = false;
    // A listing's names lie in memory in the order the folder gave them, not
    // in list order: each is asked for a few entries ahead.
    constexpr std::size_t kAhead = 8;
    for (std::size_t row = 0; row < entries.size(); ++row) {
      if (row + kAhead < entries.size()) __builtin_prefetch(entries[row + kAhead]->CurrentName.data());
      anyChecked |= Shape(*entries[row], static_cast<uint32_t>(row));
      if (progress && (row + 1) % kPreviewProgressStep == 0) (*progress)(row + 1, entries.size());
    }
    for (const TNumbered& numbered : numbered_) {
      TEntryText& name = entries[numbered.row]->NewName;
      name_.assign(name.view());
      numbering_->NumberNext(name_, numbered.baseLength);
      put(name, name_);
    }
    return anyChecked;
  }

 private:
  // The first pass for one entry; returns whether it is checked.
  bool Shape(TNameEntry& entry, uint32_t row) {
    if (!entry.Checked) {
      entry.NewName = entry.CurrentName;
      putFolder(entry.TargetFolder);
      return false;
    }
    // parts views CurrentName, which nothing below writes.
    const TNameParts parts = SplitExtension(entry.CurrentName);
    const bool ascii = asciiPath_ && IsAscii(parts.Base);
    if (ascii) {
      baseBytes_.assign(parts.Base);
      rules_.Apply(baseBytes_);
    } else {
      base_.clear();
      const bool strays = AppendDecoded(parts.Base, base_);
      rules_.Apply(base_, strays);
      baseBytes_.clear();
      AppendEncoded(base_, baseBytes_);
    }
    // The subfolder is named after the base before any number, and formed
    // even when the base is empty.
    if (set_.AutoVerzeichnis) {
      name_.assign(folder_).append(baseBytes_).push_back(kPathDelimiter);
      put(entry.TargetFolder, name_);
    } else {
      putFolder(entry.TargetFolder);
    }
    if (!set_.Umbenennen) {
      entry.NewName = entry.CurrentName;
      return true;
    }
    name_.assign(baseBytes_).append(parts.Extension);
    if (numbering_ && !baseBytes_.empty()) {
      numbering_->Announce(baseBytes_, ascii ? nullptr : &base_);
      numbered_.push_back({row, static_cast<uint32_t>(baseBytes_.size())});
      // Kept for the run only: the second pass writes the numbered name.
      if (store_) {
        entry.NewName.Refer(unnumbered_.Keep(name_));
        return true;
      }
    }
    put(entry.NewName, name_);
    return true;
  }

  // Into the list's store when there is one, else owned by the entry.
  void put(TEntryText& text, std::string_view bytes) {
    if (store_) {
      text.Refer(store_->Keep(bytes));
    } else {
      text = bytes;
    }
  }
  void putFolder(TEntryText& text) {
    if (store_) {
      text.Refer(keptFolder_);
    } else {
      text = folder_;
    }
  }

  const TRenameSet& set_;
  const std::string folder_;  // F, ending in the delimiter
  const TTextRules rules_;
  const bool asciiPath_;
  std::optional<TAutoNumbering> numbering_;
  // Rows whose NewName is a base to number and its extension.
  struct TNumbered {
    uint32_t row;
    uint32_t baseLength;
  };
  std::vector<TNumbered> numbered_;
  TTextStore* const store_;
  std::string_view keptFolder_;  // F, in the store
  TTextStore unnumbered_;
  TText base_;  // working values, kept to reuse their storage
  std::string baseBytes_, name_;
};

}  // namespace

bool RunPreview(std::span<TNameEntry* const> entries, const TRenameSet& set, const std::string& folder,
                const IFileLookup& files, const TPreviewProgress* progress, TTextStore* store) {
  TPreviewRun run(set, folder, files, store);
  return run.Run(entries, progress);
}

}  // namespace velkaro
