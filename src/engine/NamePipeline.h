#pragma once
// The name pipeline: for every entry of the list, its new name and target
// folder from its current name, the Set and the current folder. Every run
// starts again from CurrentName, so rules never pile up.
#include <cstddef>
#include <functional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/MoreRules.h"
#include "engine/NameEntry.h"
#include "engine/RenameSet.h"
#include "kit/TextStore.h"
#include "platform/FileExists.h"

namespace velkaro {

// Hears how many entries of how many are done, every kPreviewProgressStep.
using TPreviewProgress = std::function<void(std::size_t done, std::size_t total)>;
inline constexpr std::size_t kPreviewProgressStep = 16384;

// One run over entries in their order: writes NewName and TargetFolder and
// nothing else of each entry; the numbers handed out by AutoNum live as long
// as the run. files answers for the disk, which is taken not to change while
// the run lasts. Returns whether any entry was checked.
// With a store, the texts written are kept there (or refer to CurrentName's
// bytes), so they live as long as the store's texts and CurrentName's bytes;
// without one, each entry owns its texts.
// more: the rules beside the Set; the replacement rows and transliterations
// follow ER/DU, all letters change case where gross and Upper do. failedRows,
// when given, gets per row whether its match limit stopped it on some name.
bool RunPreview(std::span<TNameEntry* const> entries, const TRenameSet& set, const std::string& folder,
                const IFileLookup& files, const TPreviewProgress* progress = nullptr, TTextStore* store = nullptr,
                const TMoreRules& more = {}, std::vector<bool>* failedRows = nullptr);

namespace detail {
template <class E>
TNameEntry& EntryOf(E&& element) {
  if constexpr (std::is_same_v<std::remove_cvref_t<E>, TNameEntry>)
    return element;
  else
    return *element;  // TNameEntry*, std::unique_ptr<TNameEntry>, ...
}
}  // namespace detail

// RunPreview over a range of TNameEntry&, TNameEntry* or
// std::unique_ptr<TNameEntry>, in its order.
template <class Range>
bool BuildPreview(Range&& entries, const TRenameSet& set, const std::string& folder, const IFileLookup& files,
                  const TMoreRules& more = {}) {
  std::vector<TNameEntry*> rows;
  if constexpr (std::ranges::sized_range<Range>) rows.reserve(std::ranges::size(entries));
  for (auto&& element : entries) rows.push_back(&detail::EntryOf(element));
  return RunPreview(rows, set, folder, files, nullptr, nullptr, more);
}

}  // namespace velkaro
