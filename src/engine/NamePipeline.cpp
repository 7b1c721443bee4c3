#include "engine/NamePipeline.h"

#include <optional>
#include <type_traits>

#include "engine/AutoNumbering.h"
#include "engine/MoreRulesRun.h"
#include "engine/NameRules.h"
#include "engine/Text.h"
#include "engine/UnicodeCase.h"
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
  TTextRules(const TRenameSet& set, bool allLetters)
      : set_(set),
        allLetters_(allLetters),
        killAnfang_(Decode(set.KillAnfang)),
        killEnde_(Decode(set.KillEnde)),
        killChar_(Decode(set.KillChar)),
        replace_(Decode(set.ER), Decode(set.DU)) {}

  // Whether an all-ASCII base may be worked on as bytes.
  bool AsciiPath() const { return replace_.asciiClosed(); }

  template <class S>
  void Apply(S& base, bool strays = false) const {
    Front(base, strays);
    Back(base);
  }

  // The steps up to ER/DU, after which the rules beside the Set take the base.
  // strays: whether a decoded base holds bytes outside any valid sequence.
  // Each rule works on the characters as they stand at its step: where the
  // removal or the replacement brings stray bytes together, they are read
  // again, so a later rule never splits what they form. Cuts at the ends and
  // inserted spaces never join bytes.
  template <class S>
  void Front(S& base, bool strays = false) const {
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
  }

  // The steps after ER/DU. An ASCII base has no other letters, so the case
  // for every letter only differs on a decoded one.
  template <class S>
  void Back(S& base) const {
    InsertSpaceAfter(base, set_.InsertSpace);
    if (set_.Trennen) SplitBeforeCapitals(base);
    constexpr bool decoded = std::is_same_v<S, TText>;
    if (set_.gross) {
      if constexpr (decoded) {
        if (allLetters_) {
          CapitaliseWordsAllLetters(base);
        } else {
          CapitaliseWords(base);
        }
      } else {
        CapitaliseWords(base);
      }
    }
    if (set_.Upper) {
      if constexpr (decoded) {
        if (allLetters_) {
          UpperAllLetters(base);
        } else {
          UpperAscii(base);
        }
      } else {
        UpperAscii(base);
      }
    }
    if (set_.Tauschen) MoveFirstWordToEnd(base);
    TrimBase(base);
  }

 private:
  const TRenameSet& set_;
  const bool allLetters_;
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
  TPreviewRun(const TRenameSet& set, const std::string& folder, const IFileLookup& files, TTextStore* store,
              const TMoreRules& more)
      : set_(set), folder_(IncludeTrailingDelimiter(folder)), more_(more), rules_(set, more_.AllLetters()),
        asciiPath_(rules_.AsciiPath()), store_(store) {
    if (set.AutoNum && set.Umbenennen) numbering_.emplace(set.ChangeNum, folder_, set.AutoVerzeichnis, files);
    if (store_) keptFolder_ = store_->Keep(folder_);
  }

  const TMoreRulesRun& More() const { return more_; }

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
    const bool ascii = more_.ChangesText() ? shapeWithMoreRules(parts.Base) : shapeBase(parts.Base);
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

  // The text rules on base into baseBytes_ (and base_ when not ASCII);
  // returns whether the base was worked on as ASCII bytes.
  bool shapeBase(std::string_view base) {
    const bool ascii = asciiPath_ && IsAscii(base);
    if (ascii) {
      baseBytes_.assign(base);
      rules_.Apply(baseBytes_);
    } else {
      decode(base);
      rules_.Apply(base_, strays_);
      encode();
    }
    return ascii;
  }

  // The same with the rules beside the Set between the two halves. They work
  // on bytes, so a decoded base is encoded for them and read again after
  // them, which also joins whatever stray bytes they brought together.
  bool shapeWithMoreRules(std::string_view base) {
    if (asciiPath_ && IsAscii(base)) {
      baseBytes_.assign(base);
      rules_.Front(baseBytes_);
    } else {
      decode(base);
      rules_.Front(base_, strays_);
      encode();
    }
    more_.Apply(baseBytes_);
    if (IsAscii(baseBytes_)) {
      rules_.Back(baseBytes_);
      return true;
    }
    decode(baseBytes_);
    rules_.Back(base_);
    encode();
    return false;
  }

  void decode(std::string_view bytes) {
    base_.clear();
    strays_ = AppendDecoded(bytes, base_);
  }
  void encode() {
    baseBytes_.clear();
    AppendEncoded(base_, baseBytes_);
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
  TMoreRulesRun more_;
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
  bool strays_ = false;
  std::string baseBytes_, name_;
};

}  // namespace

bool RunPreview(std::span<TNameEntry* const> entries, const TRenameSet& set, const std::string& folder,
                const IFileLookup& files, const TPreviewProgress* progress, TTextStore* store,
                const TMoreRules& more, std::vector<bool>* failedRows) {
  TPreviewRun run(set, folder, files, store, more);
  const bool anyChecked = run.Run(entries, progress);
  if (failedRows) *failedRows = run.More().FailedRows();
  return anyChecked;
}

}  // namespace velkaro
