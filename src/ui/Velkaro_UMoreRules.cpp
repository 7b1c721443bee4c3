// The rules beside the Set in the main window: their dialog, the preview
// following their changes like the Set's own controls, and the tool button
// showing when any of them is on, so no name changes without a visible reason.
#include <QPalette>
#include <QToolButton>

#include "ui/CommandTags.h"
#include "ui/MoreRules_U.h"
#include "ui/Velkaro_U.h"

namespace velkaro {

void TForm1::moreRulesCommand() {
  FMoreRulesDlg->show();
  FMoreRulesDlg->raise();
  FMoreRulesDlg->activateWindow();
}

// A change is a change of the Set's inputs (tag 200): the preview is stale,
// and with Auto Update it runs after the delay.
void TForm1::moreRulesChanged() {
  FList.SetMoreRules(FMoreRulesDlg->Rules());
  FList.SetNaturalOrder(FMoreRulesDlg->NaturalOrder());
  showMoreRulesState();
  QObject stale;
  SetTag(&stale, TCommandTag::Stale);
  BClick(&stale);
}

// From Reset and from a set file: into the dialog and the list, stale like
// the Set's own fields when anything changed.
void TForm1::putMoreRules(const TMoreRules& rules) {
  const bool changed = !(rules == FList.MoreRules());
  FMoreRulesDlg->SetRules(rules);
  FList.SetMoreRules(rules);
  showMoreRulesState();
  if (changed) moreRulesChanged();
}

void TForm1::showMoreRulesState() {
  const TMoreRules& rules = FList.MoreRules();
  QStringList on;
  if (!rules.Rows.empty()) on << QStringLiteral("%1 Ersetzung(en)").arg(rules.Rows.size());
  if (rules.SpellOutUmlauts) on << QStringLiteral("Umlaute ausschreiben");
  if (rules.Latin) on << QStringLiteral("in lateinische Buchstaben");
  if (rules.AllLetters) on << QStringLiteral("Groß-/Kleinschreibung für alle Buchstaben");
  if (FList.NaturalOrder()) on << QStringLiteral("natürliche Reihenfolge");
  // Coloured rather than bold: a bold caption would not fit its button.
  QPalette palette = WeitereRegeln->palette();
  palette.setColor(QPalette::ButtonText, on.isEmpty() ? TB->palette().color(QPalette::ButtonText) : kMoreRulesOnColor);
  WeitereRegeln->setPalette(palette);
  WeitereRegeln->setToolTip(on.isEmpty() ? QString::fromUtf8(kMoreRulesOffHint)
                                         : QStringLiteral("Weitere Regeln an: ") + on.join(QStringLiteral(", ")));
}

}  // namespace velkaro
