/*
 * Builds the dialog for replacement rows and the switches beside them, and turns its widgets into
 * a TMoreRules value and back. The widgets themselves hold the rules: Rules() reads them afresh,
 * and SetRules() rebuilds the table from a given value. User edits arrive through Qt signals at
 * changed(), which updates the note column and then emits Changed. Code that fills widgets raises
 * filling_ first, because Qt sends the same signals for it as for the user. The match-limit marks
 * in failed_ are kept by row index beside the table and have to follow its rows.
 */
#include "ui/MoreRules_U.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/MoreRulesRun.h"

namespace velkaro {

namespace {

// Without Qt::ItemIsEditable the cell can be ticked but not typed into.
QTableWidgetItem* checkItem(bool on) {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
  item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A cell without an item counts as unticked, just as textOf reads one as empty text.
bool isChecked(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item && item->checkState() == Qt::Checked;
}

QString textOf(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// Returns the control with its own type, so that creating, naming and storing it fit in one
// expression.
template <class Control>
Control* named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

}  // namespace

TMoreRulesDlg::TMoreRulesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MoreRulesDlg"));
  setWindowTitle(QStringLiteral("Weitere Regeln"));
  resize(940, 380);

  Table = named(new QTableWidget(0, kColumnCount, this), "Table");
  Table->setHorizontalHeaderLabels({QStringLiteral("Suchen"), QStringLiteral("Ersetzen"),
                                    QStringLiteral("regulärer Ausdruck"), QStringLiteral("Groß/klein beachten"),
                                    QStringLiteral("Hinweis")});
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->verticalHeader()->setVisible(false);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setWordWrap(false);
  Table->setColumnWidth(colFind, 140);
  Table->setColumnWidth(colReplace, 100);
  // The switch columns as wide as their (bold, when their row is current) headings.
  for (const int column : {colRegular, colMatchCase}) {
    QFont bold = Table->horizontalHeader()->font();
    bold.setBold(true);
    const int heading = QFontMetrics(bold).horizontalAdvance(Table->horizontalHeaderItem(column)->text());
    Table->setColumnWidth(column, heading + 16);
  }

  Add = named(new QPushButton(QStringLiteral("Hinzufügen"), this), "Add");
  Remove = named(new QPushButton(QStringLiteral("Entfernen"), this), "Remove");
  Up = named(new QPushButton(QStringLiteral("Nach oben"), this), "Up");
  Down = named(new QPushButton(QStringLiteral("Nach unten"), this), "Down");
  Close = named(new QPushButton(QStringLiteral("Schließen"), this), "Close");
  SpellOutUmlauts = named(new QCheckBox(QStringLiteral("Umlaute ausschreiben"), this), "SpellOutUmlauts");
  SpellOutUmlauts->setToolTip(QStringLiteral("ä wird ae, ö wird oe, ü wird ue, ß wird ss."));
  Latin = named(new QCheckBox(QStringLiteral("in lateinische Buchstaben"), this), "Latin");
  Latin->setToolTip(QStringLiteral("Jede Schrift in einfache lateinische Buchstaben: Москва wird Moskva."));
  AllLetters = named(new QCheckBox(QStringLiteral("Groß-/Kleinschreibung für alle Buchstaben"), this), "AllLetters");
  AllLetters->setToolTip(QStringLiteral("Großschreibung ändert auch Umlaute und andere Buchstaben."));
  Natural = named(new QCheckBox(QStringLiteral("natürliche Reihenfolge"), this), "Natural");
  Natural->setToolTip(QStringLiteral("Zahlen in Namen werden nach ihrem Wert sortiert: Foto 2 vor Foto 10."));

  auto* rowButtons = new QVBoxLayout;
  for (QPushButton* b : {Add, Remove, Up, Down}) rowButtons->addWidget(b);
  rowButtons->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(Table, 1);
  top->addLayout(rowButtons);
  auto* switches = new QVBoxLayout;
  for (QCheckBox* box : {SpellOutUmlauts, Latin, AllLetters, Natural}) switches->addWidget(box);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(switches);
  bottom->addStretch();
  bottom->addWidget(Close, 0, Qt::AlignBottom);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(bottom);

  // addRow keeps quiet about its own cell writes, so the new row has to be announced here by hand.
  connect(Add, &QPushButton::clicked, this, [this] {
    addRow({});
    Table->setCurrentCell(Table->rowCount() - 1, colFind);
    changed();
  });
  connect(Remove, &QPushButton::clicked, this, [this] {
    const int row = Table->currentRow();
    if (row < 0) return;
    Table->removeRow(row);
    // Keeps the marks in step with the rows: with marks {false, true, false}, removing row 0
    // leaves {true, false}, and the mark moves up with its row. failed_ may be shorter than the
    // table, as rows added since the last ShowFailedRows have no entry, hence the bounds check.
    if (static_cast<std::size_t>(row) < failed_.size()) failed_.erase(failed_.begin() + row);
    changed();
  });
  connect(Up, &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
  connect(Down, &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
  // Hiding leaves the table and switches as they are, so Rules() still answers afterwards.
  connect(Close, &QPushButton::clicked, this, &QDialog::hide);
  connect(Table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() != colNote) changed();
  });
  // toggled also fires when code calls setChecked; the filling_ test in changed() is what keeps
  // SetRules and SetNaturalOrder silent.
  for (QCheckBox* box : {SpellOutUmlauts, Latin, AllLetters, Natural})
    connect(box, &QCheckBox::toggled, this, [this] { changed(); });
}

// Natural order is not part of TMoreRules and has to be asked for separately through
// NaturalOrder().
TMoreRules TMoreRulesDlg::Rules() const {
  TMoreRules rules;
  for (int row = 0; row < Table->rowCount(); ++row)
    rules.Rows.push_back({textOf(Table, row, colFind).toStdString(), textOf(Table, row, colReplace).toStdString(),
                          isChecked(Table, row, colRegular), isChecked(Table, row, colMatchCase)});
  rules.SpellOutUmlauts = SpellOutUmlauts->isChecked();
  rules.Latin = Latin->isChecked();
  rules.AllLetters = AllLetters->isChecked();
  return rules;
}

void TMoreRulesDlg::SetRules(const TMoreRules& rules) {
  filling_ = true;
  Table->setRowCount(0);
  for (const TReplaceRow& row : rules.Rows) addRow(row);
  SpellOutUmlauts->setChecked(rules.SpellOutUmlauts);
  Latin->setChecked(rules.Latin);
  AllLetters->setChecked(rules.AllLetters);
  // The old marks belong to the rows just replaced, so they must go before refreshNotes runs, or
  // they would show beside unrelated new rows.
  failed_.clear();
  filling_ = false;
  refreshNotes();
}

bool TMoreRulesDlg::NaturalOrder() const { return Natural->isChecked(); }

void TMoreRulesDlg::SetNaturalOrder(bool natural) {
  filling_ = true;
  Natural->setChecked(natural);
  filling_ = false;
}

// Entry i belongs to table row i; rows past the end of the vector count as not stopped.
void TMoreRulesDlg::ShowFailedRows(const std::vector<bool>& failed) {
  failed_ = failed;
  refreshNotes();
}

void TMoreRulesDlg::addRow(const TReplaceRow& row) {
  // Saved and restored rather than set to false at the end, because SetRules calls this in a loop
  // with filling_ already raised and needs it to stay so.
  const bool wasFilling = filling_;
  filling_ = true;
  const int at = Table->rowCount();
  Table->insertRow(at);
  Table->setItem(at, colFind, new QTableWidgetItem(QString::fromStdString(row.Find)));
  Table->setItem(at, colReplace, new QTableWidgetItem(QString::fromStdString(row.Replace)));
  Table->setItem(at, colRegular, checkItem(row.Regular));
  Table->setItem(at, colMatchCase, checkItem(row.MatchCase));
  auto* note = new QTableWidgetItem;
  // Enabled only: the note can be neither edited nor selected.
  note->setFlags(Qt::ItemIsEnabled);
  note->setForeground(Qt::darkRed);
  Table->setItem(at, colNote, note);
  filling_ = wasFilling;
}

// Swaps two rows by reading all rules, exchanging the entries and rebuilding the table. The
// rebuild clears failed_, so match-limit notes disappear until ShowFailedRows is called again.
void TMoreRulesDlg::moveCurrentRow(int by) {
  const int row = Table->currentRow();
  const int to = row + by;
  // With three rows, moving row 2 down gives to = 3 and nothing happens. The test on row is needed
  // as well: with no current row, -1 + 1 would give a valid looking 0.
  if (row < 0 || to < 0 || to >= Table->rowCount()) return;
  TMoreRules rules = Rules();
  std::swap(rules.Rows[static_cast<std::size_t>(row)], rules.Rows[static_cast<std::size_t>(to)]);
  const bool natural = NaturalOrder();
  SetRules(rules);
  SetNaturalOrder(natural);
  // Clearing the table can leave no current cell; a column of -1 then falls back to colFind.
  // Selecting the target row lets repeated clicks carry the same row further.
  Table->setCurrentCell(to, Table->currentColumn() < 0 ? colFind : Table->currentColumn());
  changed();
}

// A pattern that does not compile says so at once, whatever the last preview
// found; a row the match limit stopped keeps its note until the next preview.
void TMoreRulesDlg::refreshNotes() {
  // Indexed by table row below, so Errors() must hold one entry for each row that Rules() returns,
  // empty where the pattern compiles.
  const std::vector<std::string> errors = TMoreRulesRun(Rules()).Errors();
  const bool wasFilling = filling_;
  filling_ = true;
  for (int row = 0; row < Table->rowCount(); ++row) {
    const auto r = static_cast<std::size_t>(row);
    QString note = QString::fromStdString(errors[r]);
    if (note.isEmpty() && r < failed_.size() && failed_[r]) note = QString::fromUtf8(kFailedText);
    // Writes only notes that differ, as setText and setToolTip each make the table report a
    // changed item.
    if (QTableWidgetItem* item = Table->item(row, colNote); item && item->text() != note) {
      item->setText(note);
      item->setToolTip(note);
    }
  }
  filling_ = wasFilling;
}

void TMoreRulesDlg::changed() {
  if (filling_) return;
  // Notes come before the signal, so a listener that answers Changed with ShowFailedRows has the
  // last word on them.
  refreshNotes();
  emit Changed();
}

}  // namespace velkaro
