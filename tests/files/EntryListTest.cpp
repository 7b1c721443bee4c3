/*
 * Exercises TEntryList through its public commands and checks the state they share: the entries in
 * sort order, their Checked and Selected flags, the mark counter and the last item, which is the
 * entry whose selection changed most recently. The fixture assigns five unsorted names; helpers
 * then set up flags by name, a command runs, and names, flags and counter are read back. The last
 * test needs no list and maps an entry's flags to a row state and background.
 */
#include "files/EntryList.h"

#include <gtest/gtest.h>

#include "EntryListTestSupport.h"
#include "files/RowColour.h"

namespace velkaro {
namespace {

using test::Check;
using test::EntryNamed;
using test::Preview;
using test::Names;
using test::NamesWhere;
using test::RowOf;
using test::Select;
using Strings = std::vector<std::string>;

class EntryListTest : public ::testing::Test {
 protected:
  EntryListTest() { list.Assign("/photos", {"d.txt", "b.txt", "a.txt", "e.txt", "c.txt"}); }
  Strings Checked() const { return NamesWhere(list, &TNameEntry::Checked); }
  Strings Selected() const { return NamesWhere(list, &TNameEntry::Selected); }
  // Gives "none" for a null last item, so a failed comparison prints text instead of dereferencing
  // null.
  std::string LastItem() const { return list.FLastItem() ? list.FLastItem()->CurrentName.str() : "none"; }

  TEntryList list;
};

TEST_F(EntryListTest, AssignMakesCompleteUncheckedEntriesInSortOrder) {
  EXPECT_EQ(Names(list), (Strings{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
  EXPECT_EQ(list.FFolder(), "/photos/");
  const TNameEntry& a = list.At(0);
  EXPECT_EQ(a.NewName, "a.txt");
  // TargetFolder holds the full path, file name included, not just the folder.
  EXPECT_EQ(a.TargetFolder, "/photos/a.txt");
  EXPECT_FALSE(a.Checked);
  EXPECT_FALSE(a.Selected);
  EXPECT_EQ(list.FMarkCount(), 0);
  EXPECT_EQ(list.FLastItem(), nullptr);
}

// A listing of the same size is made in the old one's memory: nothing of the
// old entries may show through.
TEST_F(EntryListTest, ANewListingOfTheSameSizeKeepsNothingOfTheOld) {
  list.CheckAll();
  Select(list, {"b.txt"});
  // Gives the old entries new names that differ from their current ones, a.txt becoming v.txt, so
  // leftovers would show in the loop below.
  Preview(list, "abcde", "vwxyz");
  EntryNamed(list, "c.txt").Clash = TClash::Exists;
  list.Assign("/other", {"e5", "d4", "c3", "b2", "a1"});
  EXPECT_EQ(Names(list), (Strings{"a1", "b2", "c3", "d4", "e5"}));
  for (const TNameEntry* e : list.Entries()) {
    EXPECT_EQ(e->NewName, e->CurrentName);
    EXPECT_EQ(e->TargetFolder, "/other/" + e->CurrentName);
    EXPECT_FALSE(e->Checked);
    EXPECT_FALSE(e->Selected);
    EXPECT_EQ(e->Clash, TClash::None);
  }
}

TEST_F(EntryListTest, ANewListingStartsAtZeroWithNoLastItem) {
  list.CheckAll();
  Select(list, {"b.txt"});
  // A closing slash in the given folder is kept single, while "/photos" in the test above gains
  // one.
  list.Assign("/other/", {"x", "y"});
  EXPECT_EQ(list.FMarkCount(), 0);
  EXPECT_EQ(list.FLastItem(), nullptr);
  EXPECT_EQ(list.FFolder(), "/other/");
  EXPECT_TRUE(Checked().empty());
}

TEST_F(EntryListTest, CheckCommandsKeepTheCounterAndTheSelectionRules) {
  struct Case {
    const char* name;
    Strings checkedBefore;
    Strings selected;
    // A pointer to member lets one table drive every command that takes no arguments.
    void (TEntryList::*command)();
    Strings checkedAfter;
    Strings selectedAfter;
  };
  const Case cases[] = {
      {"check all", {"a.txt"}, {"b.txt"}, &TEntryList::CheckAll,
       {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, {"b.txt"}},
      {"uncheck all keeps the selection", {"a.txt", "c.txt"}, {"c.txt", "d.txt"}, &TEntryList::UncheckAll,
       {}, {"c.txt", "d.txt"}},
      {"check selected, some already checked", {"b.txt"}, {"b.txt", "c.txt"}, &TEntryList::CheckSelected,
       {"b.txt", "c.txt"}, {}},
      {"check selected, all already checked", {"b.txt", "c.txt"}, {"b.txt", "c.txt"},
       &TEntryList::CheckSelected, {"b.txt", "c.txt"}, {}},
      {"uncheck selected, none checked", {"a.txt"}, {"b.txt", "c.txt"}, &TEntryList::UncheckSelected,
       {"a.txt"}, {"b.txt", "c.txt"}},
      {"uncheck selected, some checked", {"a.txt", "b.txt"}, {"b.txt", "c.txt"},
       &TEntryList::UncheckSelected, {"a.txt"}, {"b.txt", "c.txt"}},
      {"empty selection changes nothing", {"a.txt"}, {}, &TEntryList::CheckSelected, {"a.txt"}, {}},
      {"remove selected", {"a.txt", "b.txt"}, {"b.txt", "c.txt", "d.txt"}, &TEntryList::RemoveSelected,
       {"a.txt"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new listing, which drops the flags, counter and removals of the case
    // before. Without it the names removed by one case would be missing in the next.
    list.Assign("/photos", {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    Check(list, c.checkedBefore);
    Select(list, c.selected);
    (list.*c.command)();
    EXPECT_EQ(Checked(), c.checkedAfter);
    EXPECT_EQ(Selected(), c.selectedAfter);
    // The counter is kept apart from the flags, so it is checked against the expected number of
    // checked names as well.
    EXPECT_EQ(list.FMarkCount(), static_cast<int>(c.checkedAfter.size()));
  }
}

TEST_F(EntryListTest, RemovingThreeSelectedOfWhichOneIsCheckedLowersTheCounterByOne) {
  Check(list, {"a.txt", "c.txt", "e.txt"});
  Select(list, {"a.txt", "b.txt", "d.txt"});
  list.RemoveSelected();
  EXPECT_EQ(Names(list), (Strings{"c.txt", "e.txt"}));
  // Three entries were checked and only a.txt of the removed ones was among them: 3 - 1 = 2.
  EXPECT_EQ(list.FMarkCount(), 2);
  EXPECT_EQ(list.FLastItem(), nullptr);  // d.txt, selected last, has left
}

TEST_F(EntryListTest, EverySelectionChangeMakesThatEntryTheLastItem) {
  list.SetSelected(RowOf(list, "c.txt"), true);
  EXPECT_EQ(LastItem(), "c.txt");
  list.SetSelected(RowOf(list, "a.txt"), true);
  // c.txt takes over from a.txt, which was selected in between, so the next line shows the
  // deselection itself was counted.
  list.SetSelected(RowOf(list, "c.txt"), false);  // deselecting counts as well
  EXPECT_EQ(LastItem(), "c.txt");
  list.SetSelected(RowOf(list, "a.txt"), true);  // no change, no event
  EXPECT_EQ(LastItem(), "c.txt");
}

TEST_F(EntryListTest, ClearingTheSelectionLeavesTheLastDeselectedEntryAsLastItem) {
  Select(list, {"d.txt", "b.txt"});  // b.txt selected last
  list.CheckSelected();
  // The order of deselection follows the rows, not the order of selecting: b.txt is row 1 and
  // d.txt row 3, so d.txt changes last.
  EXPECT_EQ(LastItem(), "d.txt");  // deselected in list order: b, then d
}

TEST_F(EntryListTest, ToggleLastItemFlipsTheEntryAndTwiceRestoresIt) {
  Check(list, {"a.txt"});
  for (int round = 0; round < 2; ++round) {
    // The toggle clears the selection, so selecting c.txt is a real change in both rounds.
    Select(list, {"c.txt"});  // the double click's first click selects the row
    list.ToggleLastItem();
    EXPECT_EQ(EntryNamed(list, "c.txt").Checked, round == 0);
    // a.txt stays checked throughout: c.txt brings the count to 2 in round 0 and leaves it at 1 in
    // round 1.
    EXPECT_EQ(list.FMarkCount(), round == 0 ? 2 : 1);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(LastItem(), "c.txt");
  }
}

TEST_F(EntryListTest, ToggleLastItemActsOnTheLastItemEvenWhenOthersAreSelected) {
  Select(list, {"e.txt", "b.txt"});
  list.ToggleLastItem();
  // The flip has to use the last item from before the selection is cleared. Clearing ends on
  // e.txt, so toggling afterwards would check e.txt instead of b.txt.
  EXPECT_EQ(Checked(), (Strings{"b.txt"}));
  EXPECT_EQ(LastItem(), "e.txt");  // the clearing deselected b, then e
}

TEST_F(EntryListTest, ToggleLastItemWithoutOneChangesNothing) {
  Check(list, {"a.txt"});
  list.ToggleLastItem();
  EXPECT_EQ(Checked(), (Strings{"a.txt"}));
  Select(list, {"b.txt"});
  // b.txt is the last item and leaves the list, so the toggle that follows has nothing to act on
  // again.
  list.RemoveSelected();
  list.ToggleLastItem();
  EXPECT_EQ(Checked(), (Strings{"a.txt"}));
  EXPECT_EQ(list.FMarkCount(), 1);
}

TEST_F(EntryListTest, TheViewsOwnCheckBoxKeepsTheCounter) {
  // Only a real change moves the counter. It goes 1, 1, 2, 1 over these four calls, and unchecking
  // row 1 a second time below leaves it at 1.
  list.SetChecked(1, true);
  list.SetChecked(1, true);
  list.SetChecked(2, true);
  list.SetChecked(1, false);
  EXPECT_EQ(list.FMarkCount(), 1);
  list.SetChecked(1, false);
  EXPECT_EQ(list.FMarkCount(), 1);
}

TEST_F(EntryListTest, RemoveEntryLowersTheCounterOnlyForACheckedEntry) {
  Check(list, {"a.txt"});
  Select(list, {"b.txt"});
  list.RemoveEntry(EntryNamed(list, "b.txt"));
  EXPECT_EQ(list.FMarkCount(), 1);
  // b.txt was unchecked, so the counter held, but it was the last item and that pointer must not
  // outlive its entry.
  EXPECT_EQ(list.FLastItem(), nullptr);
  list.RemoveEntry(EntryNamed(list, "a.txt"));
  EXPECT_EQ(list.FMarkCount(), 0);
  EXPECT_EQ(Names(list), (Strings{"c.txt", "d.txt", "e.txt"}));
}

TEST_F(EntryListTest, ColumnClicksChooseTheKeyOrFlipTheDirection) {
  // New names run against the current names, so each key gives its own order.
  Preview(list, "abcde", "54321");
  struct Step {
    int column;
    int sortColumn;
    bool ascending;
    Strings order;
  };
  // The steps build on one another. Clicking the current key's column flips the direction, another
  // sortable column changes only the key, and columns 2 and -1 change neither.
  const Step steps[] = {
      {1, 1, true, {"e.txt", "d.txt", "c.txt", "b.txt", "a.txt"}},
      {1, 1, false, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}},
      {0, 0, false, {"e.txt", "d.txt", "c.txt", "b.txt", "a.txt"}},  // the direction stays
      {2, 0, false, {"e.txt", "d.txt", "c.txt", "b.txt", "a.txt"}},  // "mit Verzeichnis": ignored
      {0, 0, true, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}},
      {-1, 0, true, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.column);
    list.SortByColumn(s.column);
    EXPECT_EQ(list.FSortColumn(), s.sortColumn);
    EXPECT_EQ(list.FSortAscending(), s.ascending);
    EXPECT_EQ(Names(list), s.order);
  }
}

TEST_F(EntryListTest, CompareEntriesFollowsKeyAndDirection) {
  // These entries belong to no list; the comparison takes only the key and direction from it.
  // Their current and new names sort opposite ways, so the sign shows which key was used.
  TNameEntry a, b;
  a.CurrentName = "a";
  a.NewName = "z";
  b.CurrentName = "b";
  b.NewName = "y";
  EXPECT_LT(list.CompareEntries(a, b), 0);
  list.SortByColumn(1);
  EXPECT_GT(list.CompareEntries(a, b), 0);
  list.SortByColumn(1);
  EXPECT_LT(list.CompareEntries(a, b), 0);
  EXPECT_EQ(list.CompareEntries(a, a), 0);
}

TEST_F(EntryListTest, SettingACurrentNameResortsButWritingNewNamesDoesNot) {
  list.SortByColumn(1);
  Preview(list, "a", "z");  // a.txt becomes z.txt
  // The sort key of a.txt is now z.txt, yet it still stands first because the preview moves no
  // rows.
  EXPECT_EQ(Names(list).front(), "a.txt");
  list.SetCurrentName(EntryNamed(list, "e.txt"), "0.txt");
  // Sorted by the new names: 0.txt still shows e.txt there, a.txt shows z.txt.
  EXPECT_EQ(Names(list), (Strings{"b.txt", "c.txt", "d.txt", "0.txt", "a.txt"}));
}

TEST_F(EntryListTest, TiesInTheKeyGoByCurrentNameSoTheOrderHasNoHistory) {
  list.SortByColumn(1);
  Preview(list, "abcde", "xxxxx");  // every new name is x.txt
  list.SetCurrentName(EntryNamed(list, "c.txt"), "C.txt");
  // The capital C stays between b and d because the tie-break ignores ASCII case; by plain bytes
  // it would come first.
  EXPECT_EQ(Names(list), (Strings{"a.txt", "b.txt", "C.txt", "d.txt", "e.txt"}));
  list.SortByColumn(1);
  // Descending order reverses the tie-break too, not just the key.
  EXPECT_EQ(Names(list), (Strings{"e.txt", "d.txt", "C.txt", "b.txt", "a.txt"}));
}

TEST(RowColour, SelectedWinsOverChecked) {
  struct Case {
    bool checked;
    bool selected;
    TRowState state;
    std::optional<TRgb> background;
  };
  const Case cases[] = {
      {false, false, TRowState::Normal, std::nullopt},
      {true, false, TRowState::Checked, TRgb{196, 255, 196}},
      {false, true, TRowState::Selected, TRgb{0, 170, 0}},
      {true, true, TRowState::Selected, TRgb{0, 170, 0}},
  };
  for (const Case& c : cases) {
    TNameEntry entry;
    entry.Checked = c.checked;
    entry.Selected = c.selected;
    EXPECT_EQ(RowState(entry), c.state);
    EXPECT_EQ(RowBackground(entry), c.background);
  }
}

}  // namespace
}  // namespace velkaro
