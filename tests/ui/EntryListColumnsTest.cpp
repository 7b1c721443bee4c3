// The main list's columns: sized to the names at each listing, dragged by the
// user until the next listing, and the sort direction in the header.
#include <QFontMetrics>
#include <QScrollBar>
#include <string>
#include <vector>

#include "ui/ColumnWidths.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro {
namespace {

struct WidthCase {
  const char* name;
  std::vector<int> wanted, least;
  int room;
  std::vector<int> expected;
};

TEST(AutoColumnWidthsTest, SharesTheRoom) {
  const WidthCase cases[] = {
      {"all fits: the rest shared evenly, leftover pixels last", {100, 100, 50}, {40, 30, 90}, 400, {136, 136, 128}},
      {"an empty list: captions and even shares", {0, 0, 0}, {40, 30, 90}, 300, {86, 76, 138}},
      {"exactly the room", {200, 200, 100}, {40, 30, 90}, 500, {200, 200, 100}},
      {"too long: beyond the captions in proportion", {600, 600, 90}, {50, 50, 90}, 590, {250, 250, 90}},
      {"the folder gives way first", {300, 300, 400}, {40, 30, 90}, 800, {300, 300, 200}},
      {"the folder down to its caption, rounding goes to the last", {500, 300, 200}, {40, 30, 90}, 401,
       {191, 119, 91}},
      {"room below the captions: the captions", {600, 600, 600}, {50, 50, 90}, 100, {50, 50, 90}},
  };
  for (const WidthCase& c : cases) {
    const std::vector<int> widths = AutoColumnWidths(c.wanted, c.least, c.room);
    EXPECT_EQ(widths, c.expected) << c.name;
    if (widths.size() == 3 && c.room >= 40 + 30 + 90) {
      EXPECT_EQ(widths[0] + widths[1] + widths[2], c.room) << c.name;
    }
  }
}

}  // namespace

namespace test {
namespace {

class EntryListColumnsTest : public MainWindowFixture {
 protected:
  QHeaderView* header() const { return form->LV->header(); }
  int columnsWidth() const { return header()->length(); }
  int room() const { return form->LV->viewport()->width(); }
  void dragEdge(int column, int by) {
    const int edge = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
    const int y = header()->height() / 2;
    QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header()->viewport(), QPoint(edge + by / 2, y));
    QTest::mouseMove(header()->viewport(), QPoint(edge + by, y));
    QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, QPoint(edge + by, y));
  }
};

TEST_F(EntryListColumnsTest, ShortNamesFillTheListWithoutScrollingSideways) {
  for (const char* name : {"a.txt", "b.txt"}) files.write(name);
  startWindow();
  listFolder(files.path());
  EXPECT_EQ(columnsWidth(), room());
  EXPECT_FALSE(form->LV->horizontalScrollBar()->isVisible());
}

TEST_F(EntryListColumnsTest, ALongNameShowsWholeWithItsNumberAndExtension) {
  startWindow();
  // Wider than a third of the list, narrow enough for "Original" and "Neu"
  // both to hold it.
  const QFontMetrics metrics(form->LV->font());
  std::string longName = "Urlaub an der Nordsee";
  while (metrics.horizontalAdvance(QString::fromStdString(longName + " 0017.jpeg")) < room() / 3 + 20)
    longName += " und noch mehr";
  longName += " 0017.jpeg";
  files.write(longName);
  files.write("b.txt");
  listFolder(files.path());
  const int text = metrics.horizontalAdvance(QString::fromStdString(longName));
  ASSERT_LT(2 * text + 200, room());
  EXPECT_GT(header()->sectionSize(0), text);
  // "Neu" is sized for the new names that grow out of these, "mit
  // Verzeichnis" keeps at least its caption, and all three fill the list.
  EXPECT_GE(header()->sectionSize(1), header()->sectionSize(0) - 1);
  EXPECT_GE(header()->sectionSize(2), header()->sectionSizeHint(2));
  EXPECT_EQ(columnsWidth(), room());
}

TEST_F(EntryListColumnsTest, ADraggedEdgeStaysUntilTheNextListing) {
  for (const char* name : {"a.txt", "b.txt"}) files.write(name);
  startWindow();
  listFolder(files.path());
  const int fitted = header()->sectionSize(0);
  dragEdge(0, 60);
  EXPECT_EQ(header()->sectionSize(0), fitted + 60);
  // A preview, a sort and a wider window leave it as dragged.
  click(form->WahlAlle);
  key(Qt::Key_F5);
  clickHeader(1);
  form->resize(form->width() + 100, form->height());
  EXPECT_EQ(header()->sectionSize(0), fitted + 60);
  // The next listing sizes the columns anew, for the new window width.
  listFolder(files.path());
  EXPECT_NE(header()->sectionSize(0), fitted + 60);
  EXPECT_EQ(columnsWidth(), room());
}

TEST_F(EntryListColumnsTest, TheSortedColumnShowsItsDirection) {
  for (const char* name : {"a.txt", "b.txt"}) files.write(name);
  startWindow();
  listFolder(files.path());
  struct Step {
    int clicked;
    int column;
    Qt::SortOrder order;
  };
  const Step steps[] = {
      {-1, 0, Qt::AscendingOrder},  // as the window starts
      {0, 0, Qt::DescendingOrder},
      {1, 1, Qt::DescendingOrder},  // another column keeps the direction
      {1, 1, Qt::AscendingOrder},
      {2, 1, Qt::AscendingOrder},   // "mit Verzeichnis" does not sort: no arrow there
      {0, 0, Qt::AscendingOrder},
  };
  for (const Step& s : steps) {
    if (s.clicked >= 0) clickHeader(s.clicked);
    EXPECT_TRUE(header()->isSortIndicatorShown());
    EXPECT_EQ(header()->sortIndicatorSection(), s.column) << "after a click on " << s.clicked;
    EXPECT_EQ(header()->sortIndicatorOrder(), s.order) << "after a click on " << s.clicked;
    EXPECT_EQ(int(form->List().FSortColumn()), s.column);
    EXPECT_EQ(form->List().FSortAscending(), s.order == Qt::AscendingOrder);
  }
}

}  // namespace
}  // namespace test
}  // namespace velkaro
