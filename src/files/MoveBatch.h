#pragma once
// Carries out the moves of "alles übernehmen ..." and "Serien umbenennen":
// judged by the clash marks, in the order MoveOrder gives, every step a
// rename that never replaces, each change written to the undo journal.
//
// Two rows that swap names swap them in one step where the file system can
// (RENAME_EXCHANGE). A longer cycle, or one elsewhere, goes through a
// temporary name in the folder; when one of its steps fails, the steps done
// are turned back, so its files keep their old names, no temporary name stays
// behind, and every row of the cycle reports the failure.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/BatchProgress.h"
#include "files/ClashMarks.h"
#include "files/FileErrorReporter.h"

namespace velkaro {

// The temporary names of cycles: hidden, and known to undo and repair.
inline constexpr std::string_view kSwapNamePrefix = ".velkaro-swap-";
bool IsSwapName(std::string_view path);

struct TMoveBatchInput {
  TMoveBatchInput(std::span<const TMoveView> moves, std::string folder, bool makeFolders = false,
                  std::shared_ptr<const TFolderSnapshot> listed = nullptr)
      : Moves(moves), Folder(std::move(folder)), MakeFolders(makeFolders), Listed(std::move(listed)) {}
  // Over moves held as strings: their views are kept here.
  TMoveBatchInput(const std::vector<TPlannedMove>& moves, std::string folder, bool makeFolders = false,
                  std::shared_ptr<const TFolderSnapshot> listed = nullptr)
      : viewed_(ViewsOf(moves)), Moves(viewed_), Folder(std::move(folder)), MakeFolders(makeFolders),
        Listed(std::move(listed)) {}
  TMoveBatchInput(const TMoveBatchInput&) = delete;
  TMoveBatchInput& operator=(const TMoveBatchInput&) = delete;

 private:
  std::vector<TMoveView> viewed_;

 public:
  std::span<const TMoveView> Moves;  // in list order
  std::string Folder;                // the chosen folder, ending in the delimiter
  bool MakeFolders = false;          // create each target's folder first
  // The listing the sources were taken from, if any (see AnalyseMoves).
  std::shared_ptr<const TFolderSnapshot> Listed = nullptr;
};

// Calls done(row, moved) once per row that was reached, in the order they
// finish, and reports every failure. Returns false when stopped through the
// progress hook before the last row.
bool RunMoveBatch(const TMoveBatchInput& input, IFileErrorReporter& reporter, TBatchHooks hooks,
                  const std::function<void(std::size_t row, bool moved)>& done);

}  // namespace velkaro
