/*
 * Pins the events a TEntryList sends its observer, and their order, when it is scanned, selected,
 * sorted, renamed or loses entries. The fixture fills the list before attaching the observer, so
 * recording starts empty. All tests but the last compare the whole recording, so one extra,
 * missing or swapped event fails them.
 */
#include <gtest/gtest.h>

#include "EntryListTestSupport.h"
#include "files/EntryList.h"

namespace velkaro {
namespace {

using test::EntryNamed;
using test::Names;
using test::RecordingObserver;
using test::RowOf;
using test::Select;
using Strings = std::vector<std::string>;

class EntryListObserverTest : public ::testing::Test {
 protected:
  EntryListObserverTest() {
    list.Assign("/f", {"a", "b", "c", "d", "e"});
    list.SetObserver(&observer);
  }
  TEntryList list;
  // Declared after list because it is built from a reference to it, through which it reads counts
  // and names as events arrive.
  RecordingObserver observer{list};
};

TEST_F(EntryListObserverTest, AScanIsOneResetAroundTheSortedList) {
  list.Assign("/g", {"y", "x"});
  EXPECT_EQ(observer.events, (Strings{"about-reset", "reset 2"}));
}

TEST_F(EntryListObserverTest, CodeMadeDeselectionsAreReportedRowByRowInsideOneBatch) {
  Select(list, {"b", "d"});
  observer.events.clear();
  list.CheckSelected();
  // The changed range spans the outermost rows touched, so it covers c in row 2 as well.
  EXPECT_EQ(observer.events, (Strings{"begin", "selection 1 b off", "selection 3 d off", "changed 1..3", "end"}));
}

TEST_F(EntryListObserverTest, SelectionReportedByTheViewIsNotEchoedBack) {
  list.SetSelected(2, true);
  EXPECT_EQ(observer.events, (Strings{"changed 2..2"}));
}

TEST_F(EntryListObserverTest, ASingleRemovalNamesItsRowBeforeAndAfter) {
  list.RemoveEntry(EntryNamed(list, "c"));
  EXPECT_EQ(observer.events, (Strings{"about-remove 2..2 c", "removed 2..2"}));
}

TEST_F(EntryListObserverTest, RemovalsInABatchArriveAsRunsFromTheBack) {
  Select(list, {"a", "b", "d"});
  observer.events.clear();
  list.RemoveSelected();
  // Going from the back keeps the lower row numbers valid: dropping row 3 does not shift rows 0
  // and 1.
  EXPECT_EQ(observer.events,
            (Strings{"begin", "about-remove 3..3 d", "removed 3..3", "about-remove 0..1 a", "removed 0..1", "end"}));
  EXPECT_EQ(Names(list), (Strings{"c", "e"}));
}

TEST_F(EntryListObserverTest, ManyScatteredRemovalsBecomeOneReset) {
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("n" + std::to_string(1000 + i));
  list.Assign("/f", names);
  // Every second row leaves 50 runs of one row each.
  for (std::size_t row = 0; row < list.Count(); row += 2) list.SetSelected(row, true);
  observer.events.clear();
  list.RemoveSelected();
  EXPECT_EQ(observer.events, (Strings{"begin", "about-reset", "reset 50", "end"}));
  EXPECT_EQ(list.At(0).CurrentName, "n1001");
}

TEST_F(EntryListObserverTest, AReorderGivesTheNewRowOfEveryOldRow) {
  list.SortByColumn(0);  // descending: e d c b a
  EXPECT_EQ(observer.events, (Strings{"about-reorder", "reordered 4 3 2 1 0"}));
}

TEST_F(EntryListObserverTest, RenamesInsideABatchResortOnceAtItsEnd) {
  {
    TEntryListBatch batch(list);
    list.SetCurrentName(EntryNamed(list, "a"), "z");
    list.SetCurrentName(EntryNamed(list, "b"), "y");
    EXPECT_EQ(Names(list), (Strings{"z", "y", "c", "d", "e"}));  // rows hold still in the batch
  }
  EXPECT_EQ(Names(list), (Strings{"c", "d", "e", "y", "z"}));
  // Before the sort the rows read z y c d e, so old row 0 (z) goes to 4, row 1 (y) to 3, and c, d,
  // e to 0, 1, 2.
  EXPECT_EQ(observer.events, (Strings{"begin", "about-reorder", "reordered 4 3 0 1 2", "changed 0..4", "end"}));
}

TEST_F(EntryListObserverTest, ARemovedEntryStopsCountingAtOnceInsideABatch) {
  list.CheckAll();
  TEntryListBatch batch(list);
  Select(list, {"c"});
  list.RemoveEntry(EntryNamed(list, "c"));
  EXPECT_EQ(list.FMarkCount(), 4);
  // c was selected last, so it was the last item until its removal.
  EXPECT_EQ(list.FLastItem(), nullptr);
  EXPECT_EQ(list.CheckedEntries().size(), 4u);
  EXPECT_EQ(list.Count(), 5u);  // still there until the batch ends
}

}  // namespace
}  // namespace velkaro
