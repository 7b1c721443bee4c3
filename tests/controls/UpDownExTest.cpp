// The up-down as a user and the windows meet it: real widgets, real clicks,
// keys and timers.
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"

namespace velkaro {

// Named as a data-bound edit would be; such a control is never a buddy.
class TDBEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
};
// A descendant has to be refused like TDBEdit itself, which a comparison with the exact class
// alone would miss. Q_OBJECT gives it a meta-object of its own; as it is declared in a .cpp, the
// moc output is included at the end.
class TMyDBEdit : public TDBEdit {
  Q_OBJECT
 public:
  using TDBEdit::TDBEdit;
};

namespace {

// An English default locale for one test, restored however the test ends:
// the controls must show the German number form all the same.
struct EnglishLocale {
  // A default-constructed QLocale copies the current default, and members are initialised before
  // the constructor body, so previous holds the old locale by the time this call replaces it.
  EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~EnglishLocale() { QLocale::setDefault(previous); }
  const QLocale previous;
};

// Every event of one up-down, in order: "click next", "click prev", "change 5".
struct EventLog {
  // Qt calls slots in the order they were connected, so a log made before another handler records
  // the position before that handler can change it. The lambdas hold this, so the log must not be
  // moved.
  explicit EventLog(TUpDownEx* upDown) {
    QObject::connect(upDown, &TCustomUpDownEx::OnClick, [this](QObject*, TUDBtnType button) {
      events << (button == TUDBtnType::btNext ? QStringLiteral("click next") : QStringLiteral("click prev"));
    });
    QObject::connect(upDown, &TCustomUpDownEx::OnChange, [this](QObject*, std::int16_t position) {
      events << QStringLiteral("change %1").arg(position);
      positions.push_back(position);
    });
  }
  QStringList events;
  std::vector<int> positions;
};

class UpDownExTest : public ::testing::Test {
 protected:
  void SetUp() override { window.resize(300, 150); }
  void show() {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // The position is written last because setPosition() keeps it within Min and Max, which must be
  // in place by then. The ints are narrowed to 16 bits, so callers must stay within -32768 to
  // 32767.
  TUpDownEx* upDown(int min, int max, int increment, int position) {
    auto* u = new TUpDownEx(&window);
    u->move(150, 10);
    u->setMin(static_cast<std::int16_t>(min));
    u->setMax(static_cast<std::int16_t>(max));
    u->setIncrement(increment);
    u->setPosition(static_cast<std::int16_t>(position));
    return u;
  }
  template <class W = TIntEdit>
  W* edit(const char* name, int x = 20) {
    auto* e = new W(&window);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, 40, 30, 21);
    return e;
  }
  static void click(TUpDownEx* u, bool upper) {
    const QRect r = u->rect();
    // The upper arrow is the top half when vertical and the right half when horizontal. Aiming at
    // the quarter points keeps clear of the border between the arrows; at a height of 24 these are
    // y 6 and y 18.
    const QPoint at = u->Orientation() == TUDOrientation::udVertical
                          ? QPoint(r.center().x(), upper ? r.height() / 4 : r.height() * 3 / 4)
                          : QPoint(upper ? r.width() * 3 / 4 : r.width() / 4, r.center().y());
    QTest::mouseClick(u, Qt::LeftButton, {}, at);
  }

  QWidget window;
};

// The series dialog's spinner rests at 0 and reads only the sign of a step.
TEST_F(UpDownExTest, BareSpinnerReportsOneStepEachWay) {
  TUpDownEx* spinner = upDown(-32767, 32767, 1, 0);
  show();
  EventLog log(spinner);
  // Connected after the log, so the log sees 1 or -1 before the position returns to 0. Without the
  // return, the second click would go from 1 to 0 and report "change 0". Six events in all also
  // show that setPosition() raises none.
  QObject::connect(spinner, &TCustomUpDownEx::OnChange, [&] { spinner->setPosition(0); });
  click(spinner, true);
  click(spinner, false);
  click(spinner, true);
  const QStringList want{"click next", "change 1", "click prev", "change -1", "click next", "change 1"};
  EXPECT_EQ(log.events, want);
  EXPECT_EQ(spinner->Position(), 0);
}

TEST_F(UpDownExTest, QuickSecondClickIsAnotherStep) {
  TUpDownEx* u = upDown(0, 100, 1, 0);
  show();
  EventLog log(u);
  // What the window system delivers for a double click: press, release,
  // double click (in place of the second press), release.
  const QPoint upper(u->width() / 2, u->height() / 4);
  QTest::mouseClick(u, Qt::LeftButton, {}, upper);
  QTest::mouseDClick(u, Qt::LeftButton, {}, upper);
  QTest::mouseRelease(u, Qt::LeftButton, {}, upper);
  EXPECT_EQ(log.positions, (std::vector<int>{1, 2}));
}

TEST_F(UpDownExTest, OneStepMovesByIncrementWithinTheRange) {
  struct Case {
    const char* name;
    int min, max, increment, position;
    bool wrap;
    bool upper;
    QStringList want;  // events of one click
  };
  // At the edges, 150 - 100 = 50 stops at Min 100. With Wrap, 4950 + 100 = 5050 lands on Min
  // itself, not 50 past it. 32000 + 1000 = 33000 exceeds 16 bits, so the sum must be formed in a
  // wider type to stop at 32767. The click event names the direction the position really moved,
  // not the arrow: wrapping from 10 to 0 is "click prev". A step that moves nothing raises no
  // event.
  const Case cases[] = {
      {"step of 100", 100, 5000, 100, 1000, false, true, {"click next", "change 1100"}},
      {"down by 100", 100, 5000, 100, 1000, false, false, {"click prev", "change 900"}},
      {"stops at Min", 100, 5000, 100, 150, false, false, {"click prev", "change 100"}},
      {"stops at Max", 0, 99, 1, 99, false, true, {}},
      {"stays at Min", 1, 30, 1, 1, false, false, {}},
      {"wraps from Max to Min", 0, 10, 1, 10, true, true, {"click prev", "change 0"}},
      {"wraps from Min to Max", 0, 10, 1, 0, true, false, {"click next", "change 10"}},
      {"wraps past Max to Min", 100, 5000, 100, 4950, true, true, {"click prev", "change 100"}},
      {"reversed range, upper arrow", 10, 0, 1, 5, false, true, {"click prev", "change 4"}},
      {"no step without Increment", 0, 10, 0, 5, false, true, {}},
      {"full 16-bit range", -32768, 32767, 1000, 32000, false, true, {"click next", "change 32767"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUpDownEx* u = upDown(c.min, c.max, c.increment, c.position);
    u->setWrap(c.wrap);
    show();
    EventLog log(u);
    click(u, c.upper);
    EXPECT_EQ(log.events, c.want);
    delete u;
  }
}

TEST_F(UpDownExTest, HeldArrowRepeatsExactlyIncrement) {
  TUpDownEx* u = upDown(-1000, 1000, 7, 0);
  show();
  EventLog log(u);
  const QPoint upper(u->width() / 2, u->height() / 4);
  QTest::mousePress(u, Qt::LeftButton, {}, upper);
  // The time limit makes a missing repeat fail at the assertion after the release instead of
  // hanging the test.
  QElapsedTimer held;
  held.start();
  while (log.positions.size() < 5 && held.elapsed() < 5000) QTest::qWait(10);
  QTest::mouseRelease(u, Qt::LeftButton, {}, upper);
  ASSERT_GE(log.positions.size(), 5u);
  // Steps stay at 7 however long the arrow is held: 7, 14, 21, 28, 35. More than five may have
  // come in, and each is checked.
  for (size_t i = 0; i < log.positions.size(); ++i) EXPECT_EQ(log.positions[i], 7 * static_cast<int>(i + 1));

  const size_t afterRelease = log.positions.size();
  // One repeat interval and 50 ms more gives a timer left running the time to step again.
  QTest::qWait(u->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate) + 50);
  EXPECT_EQ(log.positions.size(), afterRelease);
}

TEST_F(UpDownExTest, OnChangingCanForbidTheStep) {
  TUpDownEx* u = upDown(0, 100, 1, 5);
  TIntEdit* buddy = edit("Zahl");
  u->setAssociate(buddy);
  show();
  // The handler reads this by reference, so the test can refuse the first click and allow the
  // second. A refusal must suppress the click event as well as the change, and leave position and
  // buddy alone.
  bool allow = false;
  int asked = 0;
  QObject::connect(u, &TCustomUpDownEx::OnChanging, [&](QObject* sender, bool& allowChange) {
    EXPECT_EQ(sender, u);
    EXPECT_TRUE(allowChange);
    ++asked;
    allowChange = allow;
  });
  EventLog log(u);
  click(u, true);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(log.events.isEmpty());
  EXPECT_EQ(u->Position(), 5);
  EXPECT_EQ(buddy->text(), QStringLiteral("5"));
  allow = true;
  click(u, true);
  EXPECT_EQ(log.events, (QStringList{"click next", "change 6"}));
}

TEST_F(UpDownExTest, WritingPositionRaisesNothingAndShowsItInTheBuddy) {
  const EnglishLocale english;  // the German form all the same
  TUpDownEx* u = upDown(100, 5000, 100, 100);
  TIntEdit* buddy = edit("AutoUpdateTime");
  u->setAssociate(buddy);
  EXPECT_EQ(buddy->text(), QStringLiteral("100"));
  EventLog log(u);
  int changing = 0;
  QObject::connect(u, &TCustomUpDownEx::OnChanging, [&] { ++changing; });

  u->setPosition(1000);
  EXPECT_EQ(buddy->text(), QStringLiteral("1.000"));
  u->setThousands(false);
  EXPECT_EQ(buddy->text(), QStringLiteral("1000"));
  u->setPosition(9000);  // beyond Max
  EXPECT_EQ(u->Position(), 5000);
  buddy->setText(QStringLiteral("300"));  // edited since
  // 5000 was also the last position written, but the buddy shows another text by now, so it has to
  // be written again.
  u->setPosition(5000);
  EXPECT_EQ(buddy->text(), QStringLiteral("5000"));
  EXPECT_TRUE(log.events.isEmpty());
  EXPECT_EQ(changing, 0);
}

// The up-down writes grouped numbers; its read-only number field must still
// hold the same number after the user has been in and out of it.
TEST_F(UpDownExTest, GroupedBuddyTextSurvivesTheBuddysFocusExit) {
  const EnglishLocale english;  // the German form all the same
  TUpDownEx* u = upDown(100, 5000, 100, 1000);
  TIntEdit* buddy = edit("AutoUpdateTime");
  buddy->setReadOnly(true);
  buddy->setBeep(false);
  auto* other = edit<QLineEdit>("other", 200);
  u->setAssociate(buddy);
  show();
  // The step from 1000 writes "1.100" into the buddy. On leaving, a TIntEdit puts back its last
  // number if its text is none, so it has to read the grouped form as 1100 or the step would be
  // lost.
  click(u, true);
  EXPECT_EQ(buddy->text(), QStringLiteral("1.100"));
  QTest::mouseClick(buddy, Qt::LeftButton);
  other->setFocus();
  EXPECT_EQ(buddy->Value(), 1100);
  EXPECT_EQ(u->Position(), 1100);
}

TEST_F(UpDownExTest, PositionFollowsTheBuddysText) {
  const EnglishLocale english;  // the German form all the same
  struct Case {
    QString text;
    int want;
  };
  // Only a number within the range moves the position. -5 and 99999 are not cut to 0 and 5000, as
  // setPosition() would do, but ignored like the texts that are no number, and the position stays
  // 10.
  const Case cases[] = {{"42", 42}, {"1.200", 1200}, {"-5", 10}, {"abc", 10}, {"", 10}, {"99999", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TUpDownEx* u = upDown(0, 5000, 1, 10);
    auto* buddy = edit<QLineEdit>("plain");
    u->setAssociate(buddy);
    buddy->setText(c.text);
    EXPECT_EQ(u->Position(), c.want);
    delete u;
    delete buddy;
  }
}

TEST_F(UpDownExTest, ArrowKeysStepFromTheUpDownAndItsBuddy) {
  TUpDownEx* u = upDown(0, 100, 2, 50);
  TIntEdit* buddy = edit("Zahl");
  buddy->setReadOnly(true);
  u->setAssociate(buddy);
  show();
  EventLog log(u);
  u->setFocus();
  QTest::keyClick(u, Qt::Key_Up);
  QTest::keyClick(u, Qt::Key_Down);
  buddy->setFocus();
  // Read-only bars typing, not stepping: the key in the buddy still moves the position from 50 to
  // 52.
  QTest::keyClick(buddy, Qt::Key_Up);
  EXPECT_EQ(log.positions, (std::vector<int>{52, 50, 52}));
  EXPECT_EQ(buddy->text(), QStringLiteral("52"));

  u->setArrowKeys(false);
  QTest::keyClick(buddy, Qt::Key_Up);
  u->setFocus();
  QTest::keyClick(u, Qt::Key_Up);
  EXPECT_EQ(log.positions.size(), 3u);
}

// ---- the buddy ----

TEST_F(UpDownExTest, BuddyShowsThePositionAndHasTheUpDownBesideIt) {
  TUpDownEx* u = upDown(0, 99, 1, 12);
  TIntEdit* buddy = edit("FE01", 110);
  buddy->setGeometry(110, 42, 18, 21);
  u->setAssociate(buddy);
  EXPECT_EQ(buddy->text(), QStringLiteral("12"));
  EXPECT_EQ(buddy->geometry(), QRect(110, 42, 18, 21));
  // The up-down joins the buddy's right edge, 110 + 18 = 128, and takes over its top and height
  // but keeps its own width. The buddy itself must not move or shrink.
  EXPECT_EQ(u->geometry(), QRect(128, 42, u->width(), 21));
  u->setAlignButton(TUDAlignButton::udLeft);
  EXPECT_EQ(u->geometry(), QRect(110 - u->width(), 42, u->width(), 21));
  EXPECT_EQ(buddy->geometry(), QRect(110, 42, 18, 21));
}

TEST_F(UpDownExTest, UnsuitableControlsAreRefusedAndTheOldBuddyIsGone) {
  QWidget otherParent;
  const std::function<QWidget*()> makers[] = {
      [&] { return new QLineEdit(&otherParent); },
      [&] { return new TUpDownEx(&window); },
      [&] { return new QTreeView(&window); },
      [&] { return new QListView(&window); },
      [&] { return new TDBEdit(&window); },
      [&] { return new TMyDBEdit(&window); },
  };
  for (const auto& make : makers) {
    TUpDownEx* u = upDown(0, 10, 1, 3);
    // Starts with a suitable buddy, so that a null Associate() afterwards proves the old one was
    // let go. Nothing is thrown here, unlike for a control taken by another up-down.
    u->setAssociate(edit("old"));
    ASSERT_NE(u->Associate(), nullptr);
    QWidget* unsuitable = make();
    SCOPED_TRACE(unsuitable->metaObject()->className());
    u->setAssociate(unsuitable);
    EXPECT_EQ(u->Associate(), nullptr);
  }
  // A label is fine and shows the steps, grouped or not.
  TUpDownEx* u = upDown(0, 10, 1, 3);
  auto* label = edit<QLabel>("label");
  u->setAssociate(label);
  EXPECT_EQ(u->Associate(), label);
  u->setPosition(4);
  EXPECT_EQ(label->text(), QStringLiteral("4"));
}

TEST_F(UpDownExTest, ControlOfAnotherUpDownRaisesAndNothingChanges) {
  TUpDownEx* first = upDown(0, 10, 1, 1);
  first->setObjectName(QStringLiteral("InsertSpace"));
  TUpDownEx* second = upDown(0, 10, 1, 2);
  second->setObjectName(QStringLiteral("LoescheAnfang"));
  TIntEdit* taken = edit("InsertSpaceE");
  TIntEdit* own = edit("FE01", 100);
  first->setAssociate(taken);
  second->setAssociate(own);
  try {
    // Must throw before anything changes: own stays the buddy, and taken still shows "1" from
    // first, not "2" from second.
    second->setAssociate(taken);
    ADD_FAILURE() << "no exception";
  } catch (const EUpDownAssociated& e) {
    EXPECT_EQ(e.message(), QStringLiteral("InsertSpaceE ist bereits mit InsertSpace verknüpft"));
    EXPECT_STREQ(e.what(), "InsertSpaceE ist bereits mit InsertSpace verknüpft");
  }
  EXPECT_EQ(second->Associate(), own);
  EXPECT_EQ(first->Associate(), taken);
  EXPECT_EQ(taken->text(), QStringLiteral("1"));
  // The same up-down may associate its own buddy again.
  EXPECT_NO_THROW(first->setAssociate(taken));
}

TEST_F(UpDownExTest, DetachingOrDestroyingTheBuddyLeavesAWorkingUpDown) {
  TUpDownEx* u = upDown(0, 10, 1, 3);
  show();
  TIntEdit* buddy = edit("Zahl");
  u->setAssociate(buddy);
  u->setAssociate(nullptr);
  EXPECT_EQ(u->Associate(), nullptr);
  u->setPosition(4);
  EXPECT_EQ(buddy->text(), QStringLiteral("3"));

  u->setAssociate(buddy);
  delete buddy;
  EXPECT_EQ(u->Associate(), nullptr);
  EventLog log(u);
  click(u, true);
  // The position was 4 when the buddy was associated again, although its text said "3". Stepping
  // to 5 shows that the up-down's own number counted, not the text.
  EXPECT_EQ(log.positions, std::vector<int>{5});
  EXPECT_EQ(u->Position(), 5);
}

TEST_F(UpDownExTest, OrientationExchangesWidthAndHeight) {
  TUpDownEx* u = upDown(0, 10, 1, 5);
  u->resize(16, 24);
  u->setOrientation(TUDOrientation::udHorizontal);
  EXPECT_EQ(u->size(), QSize(24, 16));
  show();
  EventLog log(u);
  click(u, true);  // the right arrow steps up
  EXPECT_EQ(log.positions, std::vector<int>{6});
  u->setOrientation(TUDOrientation::udVertical);
  EXPECT_EQ(u->size(), QSize(16, 24));
}

}  // namespace
}  // namespace velkaro

#include "UpDownExTest.moc"
