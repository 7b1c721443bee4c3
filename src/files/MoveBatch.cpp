#include "files/MoveBatch.h"

#include <cerrno>
#include <cstdio>
#include <strings.h>
#include <algorithm>
#include <deque>
#include <random>
#include <unordered_set>

#include "files/FileErrorText.h"
#include "files/MoveOrder.h"
#include "files/UndoJournal.h"
#include "platform/FileOps.h"
#include "platform/FolderSnapshot.h"
#include "platform/Path.h"
#include "platform/UserFolders.h"

namespace velkaro {

namespace {

// A name in the folder that nothing holds now; the rename into it refuses to
// replace anything should it be taken meanwhile.
class TTemporaryNames {
 public:
  explicit TTemporaryNames(const std::string& folder) : folder_(folder), stem_(std::random_device{}()) {}
  std::string Next() {
    while (true) {
      char name[48];
      std::snprintf(name, sizeof name, "%08x-%zu", stem_, ++counter_);
      std::string path = folder_ + std::string(kSwapNamePrefix) + name;
      if (!PathTaken(path)) return path;
    }
  }

 private:
  const std::string& folder_;
  unsigned stem_;
  std::size_t counter_ = 0;
};

}  // namespace

bool IsSwapName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return path.substr(slash == std::string_view::npos ? 0 : slash + 1).starts_with(kSwapNamePrefix);
}

namespace {

class TMoveBatchRun {
 public:
  TMoveBatchRun(const TMoveBatchInput& input, IFileErrorReporter& reporter, TBatchHooks hooks,
                const std::function<void(std::size_t, bool)>& done)
      : in_(input), reporter_(reporter), hooks_(hooks), done_(done),
        analysis_(AnalyseMoves(input.Moves, input.Folder, input.Listed, input.MakeFolders, hooks.ListingTrust)),
        order_(OrderMoves(analysis_)), temporary_(input.Folder), disk_(input.Folder),
        exchange_(TraitsOf(input.Folder).Exchange) {}

  bool Run() {
    if (hooks_.Marks) *hooks_.Marks = analysis_.Marks;
    identities_ = hooks_.Journal != nullptr;
    findChains();
    journal_ = hooks_.Journal && hooks_.Journal->StartPlan() ? hooks_.Journal : nullptr;
    plan();
    if (journal_ && !journal_->EndPlan()) journal_ = nullptr;
    const std::size_t total = in_.Moves.size();
    std::size_t handled = 0;
    bool stopped = false;
    for (std::size_t k = 0; k < order_.size();) {
      const std::size_t size = order_[k].CycleSize;
      if (size > 0) {
        runCycle(k);
      } else {
        runOne(k);
      }
      k += size > 0 ? size : 1;
      handled += size > 0 ? size : 1;
      if (hooks_.Progress && !hooks_.Progress->Continue(handled, total) && handled < total) {
        if (journal_) journal_->CutFrom(firstStep_[k]);
        stopped = true;
        break;
      }
    }
    if (journal_) journal_->Finish();
    return !stopped;
  }

 private:
  const TMoveView& move(std::size_t row) const { return in_.Moves[row]; }
  bool planned(std::size_t row) const { return analysis_.Marks[row] == TClash::None; }
  std::string subfolder(std::size_t row) const { return in_.MakeFolders ? ContainingFolder(move(row).Target) : ""; }

  // Every change the batch means to make, in the order it makes them.
  void plan() {
    firstStep_.assign(order_.size() + 1, 0);
    kinds_.reserve(order_.size());
    std::unordered_set<std::string> folders;
    for (std::size_t k = 0; k < order_.size(); ++k) {
      firstStep_[k] = kinds_.size();
      const std::size_t row = order_[k].Row;
      if (!planned(row)) continue;
      if (const std::size_t size = order_[k].CycleSize; size > 0) {
        planCycle(k, size);
        for (std::size_t j = k + 1; j < k + size; ++j) firstStep_[j] = firstStep_[k];
        k += size - 1;
        continue;
      }
      // A planned row's folder is there already, or free by its turn (a file
      // in its way that an earlier row moves off: see the marks).
      if (const std::string folder = subfolder(row); !folder.empty() && folders.insert(folder).second &&
                                                       !IsFolder(folder)) {
        addStep({TJournalStep::Folder, {}, kept_.emplace_back(folder), {}, {}});
      }
      const bool linked = analysis_.Holder[row] != kNoRow || freesTarget_[row] || CaseOnly(move(row));
      addStep({TJournalStep::Move, move(row).Source, move(row).Target,
               linked ? identity(move(row).Source) : TFileIdentity{}, {}});
    }
    firstStep_[order_.size()] = kinds_.size();
  }

  // A planned step goes to the journal as it is planned; the batch keeps of
  // it only what it asks again: its kind, and a cycle's steps, which it makes
  // from the plan. The whole plan would cost as much again as the moves.
  void addStep(const TJournalStepView& step, bool inCycle = false) {
    if (inCycle) cycleSteps_.emplace_back(kinds_.size(), step);
    kinds_.push_back(step.Kind);
    if (journal_) journal_->Plan(step);
  }
  // A step of a cycle, by its place in the plan.
  const TJournalStepView& cycleStep(std::size_t index) const {
    const auto at = std::lower_bound(cycleSteps_.begin(), cycleSteps_.end(), index,
                                     [](const auto& kept, std::size_t i) { return kept.first < i; });
    return at->second;
  }

  // The rows whose source is another row's target: a chain runs through them.
  void findChains() {
    freesTarget_.assign(in_.Moves.size(), false);
    for (std::size_t row = 0; row < in_.Moves.size(); ++row)
      if (const std::size_t holder = analysis_.Holder[row]; holder != kNoRow) freesTarget_[holder] = true;
  }

  // A rename that changes only the case: on a case-insensitive folder both
  // names find the file, so only its identity tells the two states apart.
  static bool CaseOnly(const TMoveView& m) {
    return m.Source.size() == m.Target.size() && m.Source != m.Target &&
           ::strncasecmp(m.Source.data(), m.Target.data(), m.Source.size()) == 0;
  }

  // A swap of two names is one exchange; any other cycle goes round through a
  // temporary name: the first file onto it, the others each onto the name
  // freed before, the first file off it.
  void planCycle(std::size_t k, std::size_t size) {
    const TMoveView& first = move(order_[k].Row);
    if (size == 2 && exchange_) {
      addStep({TJournalStep::Exchange, first.Source, first.Target, identity(first.Source), identity(first.Target)},
              true);
      return;
    }
    const TFileIdentity file = identity(first.Source);
    const std::string& temporary = kept_.emplace_back(temporary_.Next());
    addStep({TJournalStep::Move, first.Source, temporary, file, {}}, true);
    for (std::size_t j = k + size - 1; j > k; --j) {
      const TMoveView& m = move(order_[j].Row);
      addStep({TJournalStep::Move, m.Source, m.Target, identity(m.Source), {}}, true);
    }
    addStep({TJournalStep::Move, temporary, first.Target, file, {}}, true);
  }

  // Only a batch that keeps a journal needs to know its files, and then only
  // where their names cannot prove where they are: in a cycle, a chain, or a
  // change of case (one fstatat per file would cost a tenth of the batch).
  TFileIdentity identity(std::string_view path) const {
    return identities_ ? disk_.Identity(std::string(path)) : TFileIdentity{};
  }

  void runOne(std::size_t k) {
    const std::size_t row = order_[k].Row;
    const TMoveView& m = move(row);
    const std::string source(m.Source), target(m.Target);  // for the calls, only while the row runs
    std::size_t step = firstStep_[k];
    int error = 0;
    if (const TClash mark = analysis_.Marks[row]; IsRefused(mark)) {
      // Never tried: it would leave the chosen folder, or is no one name in it.
      reporter_.ReportFileError(FileErrorText(source, target, RefusalText(mark)));
      done_(row, false);
      return;
    } else {
      // Several rows may share the folder: an existing one is fine, and any
      // other failure shows up in the move itself. One made or found by an
      // earlier row of this batch is not asked for again with every file.
      if (std::string folder = subfolder(row); !folder.empty()) {
        const bool folderPlanned = planned(row) && kinds_[step] == TJournalStep::Folder;
        const bool known = !folderPlanned && folders_.contains(folder);
        const int made = known ? EEXIST : disk_.MakeDirectory(folder);
        if (folderPlanned) made != 0 ? skip(step) : done(step);
        if (!folderPlanned && made == 0) extra({TJournalStep::Folder, {}, folder, {}, {}});
        if (folderPlanned) ++step;
        if (!known && (made == 0 || made == EEXIST)) folders_.insert(std::move(folder));
      }
      error = disk_.RenameNoReplace(source, target);
      if (planned(row)) error != 0 ? skip(step) : done(step);
      if (!planned(row) && error == 0 && m.Source != m.Target)
        extra({TJournalStep::Move, source, target, identity(target), {}});
    }
    if (error != 0) reporter_.ReportFileError(FileErrorText(source, target, error));
    done_(row, error == 0);
  }

  // The row whose file a step of the cycle starting at k moves: the first
  // step and the last carry the first row, the ones between the rows from the
  // cycle's end backwards.
  std::size_t cycleRow(std::size_t k, std::size_t size, std::size_t step) const {
    if (step == 0 || step == size) return order_[k].Row;
    return order_[k + size - step].Row;
  }

  void runCycle(std::size_t k) {
    const std::size_t size = order_[k].CycleSize;
    const std::size_t base = firstStep_[k];
    if (const TJournalStepView& swap = cycleStep(base); swap.Kind == TJournalStep::Exchange) {
      const int error = disk_.ExchangeNames(std::string(swap.From), std::string(swap.To));
      error != 0 ? skip(base) : done(base);
      finishCycle(k, std::vector<bool>(size + 1, error == 0), error);
      return;
    }
    std::size_t made = 0;
    int error = 0;
    for (; made <= size; ++made) {
      const TJournalStepView& step = cycleStep(base + made);
      if ((error = disk_.RenameNoReplace(std::string(step.From), std::string(step.To))) != 0) break;
      done(base + made);
    }
    std::vector<bool> happened(size + 1, false);
    for (std::size_t s = 0; s < made; ++s) happened[s] = true;
    if (error != 0) {
      // Back the way it came, so every file of the cycle has its old name.
      for (std::size_t s = made; s-- > 0;) {
        const TJournalStepView& step = cycleStep(base + s);
        const std::string from(step.From), to(step.To);
        if (const int back = disk_.RenameNoReplace(to, from); back != 0) {
          reporter_.ReportFileError(FileErrorText(to, from, back));
        } else {
          happened[s] = false;
        }
      }
      for (std::size_t s = 0; s <= size; ++s) {
        if (!happened[s]) skip(base + s);
      }
    }
    finishCycle(k, happened, error);
  }

  // A row has moved when the step that brings its file to its target has;
  // every row that did not reports the cycle's failure.
  void finishCycle(std::size_t k, const std::vector<bool>& happened, int error) {
    const std::size_t size = order_[k].CycleSize;
    const auto finish = [&](std::size_t row, bool moved) {
      if (!moved && error != 0)
        reporter_.ReportFileError(FileErrorText(std::string(move(row).Source), std::string(move(row).Target), error));
      done_(row, moved);
    };
    finish(order_[k].Row, happened[size]);
    for (std::size_t s = 1; s < size; ++s) finish(cycleRow(k, size, s), happened[s]);
  }

  void skip(std::size_t step) {
    if (journal_) journal_->Skip(step);
  }
  void done(std::size_t step) {
    if (journal_) journal_->Done(step);
  }
  void extra(const TJournalStep& step) {
    if (journal_) journal_->Extra(step);
  }

  const TMoveBatchInput& in_;
  IFileErrorReporter& reporter_;
  TBatchHooks hooks_;
  const std::function<void(std::size_t, bool)>& done_;
  TClashAnalysis analysis_;
  std::vector<TMoveStep> order_;
  TTemporaryNames temporary_;
  const TMoveFolder disk_;  // the folder, opened once for all the moves
  const bool exchange_;     // the folder's file system swaps two names in one step
  bool identities_ = false;
  // The plan names the moves' own paths; the names it adds (temporary names,
  // folders) live here, so no path is copied for it.
  std::deque<std::string> kept_;
  std::vector<TJournalStep::TKind> kinds_;  // per planned step
  std::vector<std::pair<std::size_t, TJournalStepView>> cycleSteps_;  // by plan step, ascending
  std::unordered_set<std::string> folders_;  // subfolders this batch made or found
  std::vector<std::size_t> firstStep_;  // per order position, its first plan step
  std::vector<bool> freesTarget_;       // per row: another row moves onto its source
  TUndoJournal* journal_ = nullptr;
};

}  // namespace

bool RunMoveBatch(const TMoveBatchInput& input, IFileErrorReporter& reporter, TBatchHooks hooks,
                  const std::function<void(std::size_t row, bool moved)>& done) {
  return TMoveBatchRun(input, reporter, hooks, done).Run();
}

}  // namespace velkaro
