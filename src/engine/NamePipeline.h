#pragma once
// The name pipeline: for every entry of the list, its new name and target
// folder from its current name, the Set and the current folder. Every run
// starts again from CurrentName, so rules never pile up.
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>

#include "engine/AutoNumbering.h"
#include "engine/NameEntry.h"
#include "engine/NameRules.h"
#include "engine/RenameSet.h"
#include "engine/Text.h"
#include "platform/FileExists.h"

namespace velkaro {

// One run over the list. Process is called for each entry in list order; the
// numbers handed out by AutoNum live as long as the run. The Set is read once,
// at construction; files must outlive the run, and the disk is taken not to
// change while it lasts.
class TPreviewRun {
 public:
  TPreviewRun(const TRenameSet& set, std::string folder, const IFileLookup& files);

  // Writes NewName and TargetFolder; nothing else of the entry changes.
  void Process(TNameEntry& entry);
  // Sizes the run's tables for that many entries.
  void Reserve(size_t entries);
  // Whether Process has seen a checked entry.
  bool AnyChecked() const { return anyChecked_; }

 private:
  template <class S>
  void ApplyTextRules(S& base);

  TRenameSet set_;
  std::string folder_;  // F, ending in the delimiter
  TText killAnfang_;
  TText killEnde_;
  TCharSet killChar_;
  TCharMap replace_;
  std::optional<TAutoNumbering> numbering_;
  bool anyChecked_ = false;
  bool asciiPath_;      // an all-ASCII base may be worked on as bytes
  TText base_;          // working values, kept to reuse their storage
  std::string baseBytes_;
};

namespace detail {
template <class E>
TNameEntry& EntryOf(E&& element) {
  if constexpr (std::is_same_v<std::remove_cvref_t<E>, TNameEntry>)
    return element;
  else
    return *element;  // TNameEntry*, std::unique_ptr<TNameEntry>, ...
}
}  // namespace detail

// Runs the pipeline over entries, a range of TNameEntry&, TNameEntry* or
// std::unique_ptr<TNameEntry>, in its order. Returns whether any was checked.
template <class Range>
bool BuildPreview(Range&& entries, const TRenameSet& set, const std::string& folder, const IFileLookup& files) {
  TPreviewRun run(set, folder, files);
  if constexpr (std::ranges::sized_range<Range>) run.Reserve(std::ranges::size(entries));
  for (auto&& element : entries) run.Process(detail::EntryOf(element));
  return run.AnyChecked();
}

}  // namespace velkaro
