// The formatted and integer edits as a user meets them: real widgets in a
// shown window, keys and clicks through QTest.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/KVEdit.h"

namespace velkaro {
namespace {

// A shown, active window; widgets made through it get their geometry in one row.
class Window {
 public:
  Window() { window_.resize(400, 120); }
  template <class W>
  W* add(int x = -1) {
    // The window is the parent and deletes the widget, so tests keep bare pointers to it. Add
    // widgets before show(), because Qt does not show a child by itself when its parent is already
    // visible. Without an explicit x they stand 10 pixels apart, at 10, 100, 190 and so on.
    auto* w = new W(&window_);
    w->setGeometry(x >= 0 ? x : next_, 10, 80, 21);
    next_ += 90;
    return w;
  }
  // Focus and key tests need an active window. A failed ASSERT_TRUE returns from this helper
  // alone: the test is marked as failed, but the caller's next lines still run. The macro also
  // requires a void return type.
  void show() {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  QWidget& widget() { return window_; }

 private:
  QWidget window_;
  int next_ = 10;
};

// An English default locale for one test, restored however the test ends:
// the controls must show the German number form all the same.
struct EnglishLocale {
  EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~EnglishLocale() { QLocale::setDefault(previous); }
  const QLocale previous;
};

// Counts the beeps an edit reports.
struct BeepCounter {
  // The connection captures this and has no context object to end it, so the counter must stay at
  // its address for as long as the edit can beep.
  explicit BeepCounter(TIntEdit* edit) {
    QObject::connect(edit, &TCustomIntEdit::Beeped, [this] { ++count; });
  }
  int count = 0;
};

TEST(KVEditTest, NewEditsStartEmptyLeftAndAtZeroRight) {
  TFormatEdit format;
  EXPECT_EQ(format.text(), QString());
  EXPECT_TRUE(format.QLineEdit::alignment() & Qt::AlignLeft);
  TIntEdit number;
  EXPECT_EQ(number.text(), QStringLiteral("0"));
  EXPECT_EQ(number.Value(), 0);
  EXPECT_TRUE(number.QLineEdit::alignment() & Qt::AlignRight);
}

// ---- the integer key filter ----

struct KeyCase {
  const char* name;
  QString text;       // the text before the key (Value first set to `start`)
  int start;          // Value before the text is set
  int selStart;       // caret, or start of the selection
  int selLength;      // 0: no selection
  char ch;            // the key typed, or 0 to use `key`
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QString wantText;
  int wantValue;
  bool wantBeep;
};

// A refused key leaves text and Value alone and beeps, whereas a dropped zero changes nothing and
// stays quiet. A key that is let through can still beep because the resulting text is no number: 0
// typed after 2147483647 gives 21474836470, which overflows int, so Value keeps the last number.
// The lowest int is written as -2147483647 - 1, since 2147483648 does not fit an int before the
// minus is applied.
const KeyCase kKeyCases[] = {
    {"minus at caret 0", "12", 12, 0, 0, '-', {}, {}, "-12", -12, false},
    {"minus elsewhere", "12", 12, 1, 0, '-', {}, {}, "12", 12, true},
    {"minus at end", "12", 12, 2, 0, '-', {}, {}, "12", 12, true},
    {"second minus", "-12", -12, 0, 0, '-', {}, {}, "-12", -12, true},
    {"second minus over whole selection", "-12", -12, 0, 3, '-', {}, {}, "-12", -12, true},
    {"minus over whole selection", "12", 12, 0, 2, '-', {}, {}, "-", 12, true},
    {"letter", "12", 12, 2, 0, 'a', {}, {}, "12", 12, true},
    {"blank", "12", 12, 2, 0, ' ', {}, {}, "12", 12, true},
    {"plus", "12", 12, 0, 0, '+', {}, {}, "12", 12, true},
    {"digit inserted", "12", 12, 1, 0, '3', {}, {}, "132", 132, false},
    {"digit replaces selection", "123", 123, 1, 1, '9', {}, {}, "193", 193, false},
    {"zero at caret 0 dropped quietly", "12", 12, 0, 0, '0', {}, {}, "12", 12, false},
    {"zero in empty edit dropped quietly", "", 5, 0, 0, '0', {}, {}, "", 5, false},
    {"zero over whole selection dropped", "12", 12, 0, 2, '0', {}, {}, "12", 12, false},
    {"zero after lone minus", "-", 4, 1, 0, '0', {}, {}, "-", 4, true},
    {"zero after leading minus", "-5", -5, 1, 0, '0', {}, {}, "-5", -5, true},
    {"zero over selection after minus", "-5", -5, 1, 1, '0', {}, {}, "-0", 0, false},
    {"zero inside", "15", 15, 1, 0, '0', {}, {}, "105", 105, false},
    {"digit after lone zero replaces it", "0", 0, 1, 0, '7', {}, {}, "7", 7, false},
    {"digit before rest after leading zero", "05", 5, 1, 0, '3', {}, {}, "35", 35, false},
    {"backspace after lone zero", "0", 0, 1, 0, 0, Qt::Key_Backspace, {}, "", 0, true},
    {"backspace to empty", "5", 5, 1, 0, 0, Qt::Key_Backspace, {}, "", 5, true},
    {"backspace to lone minus", "-5", -5, 2, 0, 0, Qt::Key_Backspace, {}, "-", -5, true},
    {"backspace inside", "123", 123, 2, 0, 0, Qt::Key_Backspace, {}, "13", 13, false},
    {"too many digits", "2147483647", 2147483647, 10, 0, '0', {}, {}, "21474836470", 2147483647, true},
    {"lowest number", "-214748364", -214748364, 10, 0, '8', {}, {}, "-2147483648", -2147483647 - 1, false},
    {"enter without EnterActive", "12", 12, 2, 0, 0, Qt::Key_Return, {}, "12", 12, true},
    {"escape", "12", 12, 2, 0, 0, Qt::Key_Escape, {}, "12", 12, true},
    {"ctrl+v", "12", 12, 2, 0, 0, Qt::Key_V, Qt::ControlModifier, "12", 12, true},
    {"ctrl+c", "12", 12, 0, 2, 0, Qt::Key_C, Qt::ControlModifier, "12", 12, true},
    {"ctrl+x", "12", 12, 0, 2, 0, Qt::Key_X, Qt::ControlModifier, "12", 12, true},
    {"ctrl+z", "12", 12, 2, 0, 0, Qt::Key_Z, Qt::ControlModifier, "12", 12, true},
    {"delete types nothing and passes", "12", 12, 0, 0, 0, Qt::Key_Delete, {}, "2", 2, false},
    {"delete to empty", "1", 1, 0, 0, 0, Qt::Key_Delete, {}, "", 1, true},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// KeyCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class IntEditKeys : public ::testing::TestWithParam<KeyCase> {};

void typeKey(QWidget* edit, const KeyCase& c) {
  if (c.ch) {
    QTest::keyClick(edit, c.ch, c.mods);
  } else {
    QTest::keyClick(edit, c.key, c.mods);
  }
}

void prepare(TIntEdit* edit, const KeyCase& c) {
  // The order matters. setValue fixes the number to fall back on, then setText may put in a text
  // that is no number: with start 4 and "-" the edit shows a minus while Value remains 4. The
  // caret comes last, because QLineEdit::setText moves it to the end and drops the selection.
  edit->setValue(c.start);
  edit->setText(c.text);
  if (c.selLength > 0) {
    edit->setSelection(c.selStart, c.selLength);
  } else {
    edit->setCursorPosition(c.selStart);
  }
}

TEST_P(IntEditKeys, FiltersTheKeyAndFollowsTheText) {
  const KeyCase& c = GetParam();
  // Gives Ctrl+V something to paste. If the filter let the key through, "12" would become "1299"
  // and the row would fail.
  QGuiApplication::clipboard()->setText(QStringLiteral("99"));
  for (bool beepOn : {true, false}) {
    SCOPED_TRACE(beepOn ? "Beep on" : "Beep off");
    Window window;
    auto* edit = window.add<TIntEdit>();
    window.show();
    edit->setFocus();
    edit->setBeep(beepOn);
    prepare(edit, c);
    // Connected only now, since prepare() itself can beep when it sets a text such as "-" or an
    // empty one.
    BeepCounter beeps(edit);
    typeKey(edit, c);
    EXPECT_EQ(edit->text(), c.wantText);
    EXPECT_EQ(edit->Value(), c.wantValue);
    // The condition groups as (beepOn && c.wantBeep) ? 1 : 0. The exact count also catches an edit
    // that beeps twice, once for the key and once for the text.
    EXPECT_EQ(beeps.count, beepOn && c.wantBeep ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, IntEditKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique, so "ctrl+v" becomes "ctrl_v".
                           // Two row names must not differ in punctuation alone. The cast is
                           // needed because std::isalnum is undefined for a negative char.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A read-only field only shows its number: no key may change it, also not
// the zero step that rewrites the text itself.
TEST(KVEditTest, ReadOnlyIntEditKeepsItsText) {
  Window window;
  auto* edit = window.add<TIntEdit>();
  window.show();
  edit->setReadOnly(true);
  edit->setFocus();
  // A new edit shows "0". In a writable one, with the caret behind that zero, 7 would replace it
  // and Backspace would empty the text, so these keys reveal a missing read-only check.
  for (Qt::Key key : {Qt::Key_7, Qt::Key_Backspace, Qt::Key_Minus}) {
    edit->setCursorPosition(1);
    QTest::keyClick(edit, key);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(edit->Value(), 0);
  }
}

TEST(KVEditTest, OnKeyPressSeesTheFilteredKeyAndMayReplaceIt) {
  Window window;
  auto* edit = window.add<TIntEdit>();
  window.show();
  edit->setText(QStringLiteral("12"));
  QString seen;
  // The handler runs after the filter and gets the key by reference. A refused key arrives as a
  // null character, logged here as '#': "x" gives '#', while "5" arrives as itself.
  QObject::connect(edit, &TCustomKVEdit::OnKeyPress, [&](QObject*, QChar& key) {
    seen += key.isNull() ? QChar(u'#') : key;
    // Writing to key changes what is typed, so 5 goes in as 6 and "12" becomes "126".
    if (key == u'5') key = u'6';
  });
  edit->setCursorPosition(2);
  QTest::keyClicks(edit, QStringLiteral("x5"));
  EXPECT_EQ(seen, QStringLiteral("#5"));
  EXPECT_EQ(edit->text(), QStringLiteral("126"));
  EXPECT_EQ(edit->Value(), 126);
}

// ---- the text-change step ----

TEST(KVEditTest, TextSetByTheProgramCountsOnlyAsAWholeNumber) {
  struct Case {
    QString text;
    bool valid;
    int value;
  };
  const Case cases[] = {
      {"17", true, 17},       {"+17", true, 17},      {"-0", true, 0},
      {"", false, 0},         {"-", false, 0},        {" 5", false, 0},
      {"5 ", false, 0},       {"0x10", false, 0},     {"1e3", false, 0},
      {"2147483647", true, 2147483647},                {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},                        {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TIntEdit edit;
    // No row expects -3 from a valid text, so finding it afterwards proves that the text was not
    // taken over. It is set before the connections below, which keeps its own OnChange out of the
    // count.
    edit.setValue(-3);
    BeepCounter beeps(&edit);
    int changes = 0;
    QObject::connect(&edit, &TCustomKVEdit::OnChange, [&] { ++changes; });
    edit.setText(c.text);
    EXPECT_EQ(edit.Value(), c.valid ? c.value : -3);
    EXPECT_EQ(beeps.count, c.valid ? 0 : 1);
    EXPECT_EQ(changes, 1);
  }
}

// An up-down writes its position with the German thousands separator,
// whatever the locale; the English form is no number.
TEST(KVEditTest, GermanGroupedNumberCounts) {
  const EnglishLocale english;  // the German form all the same
  TIntEdit edit;
  edit.setText(QStringLiteral("1.100"));
  EXPECT_EQ(edit.Value(), 1100);
  edit.setText(QStringLiteral("1,5"));
  EXPECT_EQ(edit.Value(), 1100);
  // In the default locale set above, this would be 1200. Value must still be 1100 from the first
  // text, which shows that the edit does not read numbers by that locale.
  edit.setText(QStringLiteral("1,200"));
  EXPECT_EQ(edit.Value(), 1100);
}

TEST(KVEditTest, WritingValueAlwaysRaisesOnChange) {
  TIntEdit edit;
  edit.setValue(5);
  int changes = 0;
  QObject::connect(&edit, &TCustomKVEdit::OnChange, [&] { ++changes; });
  // QLineEdit signals no text change when the same text is set again, so this write checks that
  // OnChange comes even though "5" stays "5". The next write does change the text and must still
  // raise it only once.
  edit.setValue(5);
  EXPECT_EQ(changes, 1);
  edit.setValue(-40);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(edit.text(), QStringLiteral("-40"));
  EXPECT_EQ(edit.Value(), -40);
}

// ---- focus ----

TEST(KVEditTest, LeavingShowsTheLastNumberAgain) {
  struct Case {
    QString typedText;
    bool restored;
  };
  // Each text is put in while Value is 12. The first three are no int, so Value stays 12 and
  // leaving has to write "12" back; the last already shows the right number and must not be
  // written again.
  const Case cases[] = {{"", true}, {"-", true}, {"99999999999", true}, {"12", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedText.toStdString());
    Window window;
    auto* edit = window.add<TIntEdit>();
    auto* next = window.add<QLineEdit>();
    window.show();
    edit->setBeep(false);
    edit->setValue(12);
    edit->setFocus();
    edit->setText(c.typedText);
    // The handlers are connected after setText, so the list holds just what leaving causes.
    // Sharing one list also fixes the order: the text is restored, with its OnChange, before
    // OnExit is raised.
    QStringList events;
    QObject::connect(edit, &TCustomKVEdit::OnChange, [&] { events << "change " + edit->text(); });
    QObject::connect(edit, &TCustomKVEdit::OnExit, [&] { events << "exit"; });
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(edit->Value(), 12);
    const QStringList want = c.restored ? QStringList{"change 12", "exit"} : QStringList{"exit"};
    EXPECT_EQ(events, want);
  }
}

TEST(KVEditTest, EnteringSelectsTheWholeTextByKeyboardAndMouse) {
  Window window;
  auto* before = window.add<QLineEdit>();
  auto* format = window.add<TFormatEdit>();
  auto* number = window.add<TIntEdit>();
  window.show();
  format->setText(QStringLiteral("abc"));
  number->setValue(4711);
  int entries = 0;
  // hasSelectedText() adds 1 only if the text is already selected when OnEnter is raised, so the
  // count checks the order as well as the event.
  QObject::connect(format, &TCustomKVEdit::OnEnter, [&] { entries += format->hasSelectedText(); });

  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(format->hasFocus());
  EXPECT_EQ(format->selectedText(), QStringLiteral("abc"));
  EXPECT_EQ(entries, 1);  // OnEnter comes after the selection

  // A mouse press in a QLineEdit places the caret and thereby clears a selection made when the
  // focus came in. The whole text must nevertheless be selected once the click is over.
  QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(5, 10));
  ASSERT_TRUE(number->hasFocus());
  EXPECT_EQ(number->selectedText(), QStringLiteral("4711"));

  // A click into an edit that has the focus already just places the caret.
  QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_FALSE(number->hasSelectedText());
}

TEST(KVEditTest, EnterActiveMovesTheFocusOnQuietly) {
  Window window;
  auto* number = window.add<TIntEdit>();
  auto* format = window.add<TFormatEdit>();
  auto* last = window.add<QLineEdit>();
  window.show();
  number->setEnterActive(true);
  format->setEnterActive(true);
  format->setText(QStringLiteral("ab"));
  BeepCounter beeps(number);
  number->setFocus();
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_TRUE(format->hasFocus());
  QTest::keyClick(format, Qt::Key_Enter);
  EXPECT_TRUE(last->hasFocus());
  // Without EnterActive, Return would put a line break into the format edit and make the integer
  // edit beep; here neither may happen.
  EXPECT_EQ(format->text(), QStringLiteral("ab"));
  EXPECT_EQ(number->text(), QStringLiteral("0"));
  EXPECT_EQ(beeps.count, 0);
}

// The clipboard keys the integer edit refuses still work in the text edit.
TEST(KVEditTest, FormatEditKeepsTheClipboardKeys) {
  Window window;
  auto* edit = window.add<TFormatEdit>();
  window.show();
  edit->setFocus();
  edit->setText(QStringLiteral("ab"));
  QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("abxy"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("abxy"));
}

// ---- Enter and Escape in a dialog ----

TEST(KVEditTest, EnterAndEscapeStayInTheEdits) {
  enum class Kind { Plain, Format, Int, IntEnterActive };
  struct Case {
    const char* name;
    Kind kind;
    Qt::Key key;
    bool reachesDialog;
  };
  // The plain edits prove that the dialog does react: a key that QLineEdit passes on reaches
  // QDialog, where Enter clicks the default button and Escape rejects. Without these rows, a
  // dialog that never got the key would look like edits that keep it.
  const Case cases[] = {
      {"plain edit, enter", Kind::Plain, Qt::Key_Return, true},  // the control case
      {"plain edit, escape", Kind::Plain, Qt::Key_Escape, true},
      {"format edit, enter", Kind::Format, Qt::Key_Return, false},
      {"format edit, keypad enter", Kind::Format, Qt::Key_Enter, false},
      {"format edit, escape", Kind::Format, Qt::Key_Escape, false},
      {"int edit, enter", Kind::Int, Qt::Key_Return, false},
      {"int edit, escape", Kind::Int, Qt::Key_Escape, false},
      {"int edit moving on, enter", Kind::IntEnterActive, Qt::Key_Return, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDialog dialog;
    dialog.resize(300, 100);
    QLineEdit* edit = nullptr;
    switch (c.kind) {
      case Kind::Plain: edit = new QLineEdit(&dialog); break;
      case Kind::Format: edit = new TFormatEdit(&dialog); break;
      case Kind::Int: edit = new TIntEdit(&dialog); break;
      case Kind::IntEnterActive:
        edit = new TIntEdit(&dialog);
        static_cast<TIntEdit*>(edit)->setEnterActive(true);
        break;
    }
    edit->setGeometry(10, 10, 80, 21);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(100, 60, 75, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    cancel->setGeometry(190, 60, 75, 25);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // QDialog emits finished for accept and reject alike, so a single counter covers both Enter
    // and Escape.
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, [&] { ++finished; });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, c.key);
    EXPECT_EQ(finished, c.reachesDialog ? 1 : 0);
  }
}

// One line high, the edit shows the break as blanks; the text keeps it.
TEST(KVEditTest, EnterInFormatEditInsertsALineBreak) {
  Window window;
  auto* edit = window.add<TFormatEdit>();
  window.show();
  edit->setFocus();
  edit->setText(QStringLiteral("ab"));
  // Created after setText, so the spy sees only the keys. Return puts in two characters, \r and
  // \n, at caret 1, yet they must count as one change.
  QSignalSpy changes(edit, &TCustomKVEdit::OnChange);
  edit->setCursorPosition(1);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), QStringLiteral("a\r\nb"));
  EXPECT_EQ(edit->displayText(), QStringLiteral("a  b"));
  EXPECT_EQ(changes.count(), 1);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->text(), QStringLiteral("a\r\nb"));
}

}  // namespace
}  // namespace velkaro
