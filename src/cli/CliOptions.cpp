/*
 * Turns the words of a call into a filled TCliOptions or one German error, and holds the help and
 * version texts. ParseCliOptions goes through the words once: rule options are looked up first,
 * then the names in kOptions, and what is no option is kept as positional. takeOption stores the
 * values and leaves marks in TSeen; settleMode judges their combination after the last word, since
 * options may come in any order. The first error wins, but the scan goes on, because a later
 * --help overrides it.
 */
#include "cli/CliOptions.h"

#include <charconv>

#include "cli/RuleOptions.h"
#include <string_view>

namespace velkaro::cli {

namespace {

// Decides what becomes of "=": a Flag refuses a value, while a Value option given without "="
// takes the next word of the line.
enum class TOptionKind { Flag, Value };

struct TOptionSpec {
  std::string_view Name;
  TOptionKind Kind;
};

// A new option also needs its branch in takeOption, which passes over a name it doesn't know
// without an error, and its paragraph in CliHelpText. Rule options are not listed: FindRuleOption
// is asked first, so a name known there never gets as far as this table.
constexpr TOptionSpec kOptions[] = {
    {"--set", TOptionKind::Value},     {"--only", TOptionKind::Value},         {"--series", TOptionKind::Value},
    {"--start", TOptionKind::Value},   {"--dry-run", TOptionKind::Flag},       {"--folders-only", TOptionKind::Flag},
    {"--undo", TOptionKind::Flag},     {"--redo", TOptionKind::Flag},          {"--help", TOptionKind::Flag},
    {"--version", TOptionKind::Flag}, {"--save-set", TOptionKind::Value}, {"--plan", TOptionKind::Value},
    {"--edit", TOptionKind::Flag},    {"--yes", TOptionKind::Flag},
};

// Compares whole names, so a shortened one such as --dry gives nullptr and is reported as unknown.
const TOptionSpec* findOption(std::string_view name) {
  for (const TOptionSpec& spec : kOptions)
    if (spec.Name == name) return &spec;
  return nullptr;
}

// The number must use up the text to its last character: "12x" stops at the x and gives nullopt,
// as do "" and "2147483648", one past the largest value.
std::optional<std::int32_t> parseInt32(std::string_view text) {
  // from_chars takes a minus sign but no plus, so "+7" is cut to "7" here. A lone "+" becomes
  // empty and is refused below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What the words said, before the modes are checked against each other.
struct TSeen {
  // A mark is needed where the stored value can't tell absent from empty: "--series=" leaves
  // SeriesTemplate as empty as before, yet picks the series mode. SetFile and Start are optionals
  // and need none.
  bool Help = false, Version = false, FoldersOnly = false, Undo = false, Redo = false, Series = false;
  bool Plan = false, Edit = false, SaveSet = false;
  std::vector<std::string> Positional;
};

// Returns an empty string on success, otherwise the message for the user. For a Value option the
// caller must pass a filled value, as *value is read without a test. Repeated flags change nothing
// and --only collects; the other value options are refused once one has been stored, so neither
// value silently wins.
std::string takeOption(const TOptionSpec& spec, std::optional<std::string> value, TSeen& seen, TCliOptions& o) {
  const std::string name(spec.Name);
  if (spec.Kind == TOptionKind::Flag) {
    // "--dry-run=" is refused as well: its value is empty but present.
    if (value) return "Option " + name + " nimmt keinen Wert";
    if (name == "--help") seen.Help = true;
    if (name == "--version") seen.Version = true;
    if (name == "--dry-run") o.DryRun = true;
    if (name == "--folders-only") seen.FoldersOnly = true;
    if (name == "--undo") seen.Undo = true;
    if (name == "--redo") seen.Redo = true;
    if (name == "--edit") seen.Edit = true;
    if (name == "--yes") o.Yes = true;
    return {};
  }
  if (name == "--only") {
    o.Only.push_back(std::move(*value));
  } else if (name == "--set") {
    if (o.SetFile) return "Option --set ist doppelt angegeben";
    o.SetFile = std::move(*value);
  } else if (name == "--series") {
    if (seen.Series) return "Option --series ist doppelt angegeben";
    seen.Series = true;
    o.SeriesTemplate = std::move(*value);
  } else if (name == "--save-set") {
    if (seen.SaveSet) return "Option --save-set ist doppelt angegeben";
    seen.SaveSet = true;
    o.SaveSetFile = std::move(*value);
  } else if (name == "--plan") {
    if (seen.Plan) return "Option --plan ist doppelt angegeben";
    seen.Plan = true;
    o.PlanFile = std::move(*value);
  } else if (name == "--start") {
    if (o.Start) return "Option --start ist doppelt angegeben";
    o.Start = parseInt32(*value);
    if (!o.Start) return "--start: " + *value + " ist keine ganze Zahl von -2147483648 bis 2147483647";
  }
  return {};
}

// The modes exclude one another; the options that do not belong to the mode
// are refused rather than ignored, so a typing slip in a script shows at once.
std::string settleMode(const TSeen& seen, TCliOptions& o) {
  // Apply has no option of its own and is not counted: 0 means Apply, 1 the mode named, and
  // "--undo --redo" gives 2 and is refused.
  const int modes = int(seen.FoldersOnly) + int(seen.Series) + int(seen.Undo) + int(seen.Redo) + int(seen.Plan) +
                    int(seen.Edit) + int(seen.SaveSet);
  if (modes > 1)
    return "die Optionen --folders-only, --series, --undo, --redo, --plan, --edit und --save-set schließen einander "
           "aus";
  // At most one mark is set from here on, so the order of the tests doesn't matter. The empty name
  // for Apply reaches no message, since each check that prints mode also demands one of the marks.
  const char* mode = seen.FoldersOnly ? "--folders-only"
                     : seen.Series    ? "--series"
                     : seen.Undo      ? "--undo"
                     : seen.Redo      ? "--redo"
                     : seen.Plan      ? "--plan"
                     : seen.Edit      ? "--edit"
                     : seen.SaveSet   ? "--save-set"
                                      : "";
  if (seen.FoldersOnly) o.Mode = TCliMode::FoldersOnly;
  if (seen.Series) o.Mode = TCliMode::Series;
  if (seen.Undo) o.Mode = TCliMode::Undo;
  if (seen.Redo) o.Mode = TCliMode::Redo;
  if (seen.Plan) o.Mode = TCliMode::Plan;
  if (seen.Edit) o.Mode = TCliMode::Edit;
  if (seen.SaveSet) o.Mode = TCliMode::SaveSet;
  const bool journalMode = seen.Undo || seen.Redo;
  // A plan names its files and their new names itself: no rule runs on them.
  const bool setless = seen.Series || journalMode || seen.Plan;
  if (o.Start && !seen.Series) return "Option --start gilt nur mit --series";
  if (o.Yes && !seen.Edit) return "Option --yes gilt nur mit --edit";
  if (o.SetFile && setless) return std::string("Option --set gilt nicht mit ") + mode;
  // Only the first rule is quoted. Its Option can be followed because settleMode runs only when no
  // word gave an error; a rule that failed to read stays in Rules, but its error keeps the line
  // from getting here.
  if (!o.Rules.empty() && setless)
    return "Option " + std::string(o.Rules.front().Option->Name) + " gilt nicht mit " + mode;
  if (!o.Only.empty() && (journalMode || seen.Plan || seen.SaveSet))
    return std::string("Option --only gilt nicht mit ") + mode;
  if (o.DryRun && seen.SaveSet) return "Option --dry-run gilt nicht mit --save-set";
  // Returns before the folder checks, which would demand a VERZEICHNIS; Folder stays empty in this
  // mode.
  if (seen.SaveSet) {
    if (!seen.Positional.empty()) return "--save-set schreibt nur die Set-Datei und nimmt kein Verzeichnis";
    return {};
  }
  if (seen.Positional.empty()) return "kein Verzeichnis angegeben";
  // A folder name with an unquoted space ends up here: Neue Bilder comes as two words, and the
  // message names Bilder.
  if (seen.Positional.size() > 1) return "nur ein Verzeichnis ist erlaubt, zu viel: " + seen.Positional[1];
  // A quoted but unset shell variable gives an empty word, which counts as positional; without
  // this test Folder would be empty with no error.
  if (seen.Positional.front().empty()) return "kein Verzeichnis angegeben";
  o.Folder = seen.Positional.front();
  return {};
}

}  // namespace

// Error must be looked at before Options: after an error they are only partly filled, and Mode may
// still be Apply whatever the line asked for, as settleMode sets it after the scan.
TCliParse ParseCliOptions(const std::vector<std::string>& args) {
  TCliParse result;
  TSeen seen;
  std::string firstError;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Words shorter than two characters are positional, so "-" is no option and "" gets to
    // settleMode's check. After "--" the same holds for any word, a second "--" included.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      seen.Positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    // With no "=", equals is npos and substr gives the whole word. The first "=" splits, so
    // "--set=a=b.flt" has the value "a=b.flt".
    const std::string name = word.substr(0, equals);
    std::optional<std::string> value;
    if (equals != std::string::npos) value = word.substr(equals + 1);
    std::string error;
    if (const TRuleOption* rule = FindRuleOption(name)) {
      // During the call i stands on the word behind the option. The --i afterwards makes up for
      // the loop's own ++i, so the scan resumes exactly where the call leaves i: left at 4, it
      // drops to 3 and the loop goes on at 4.
      ++i;
      error = ReadRuleChoice(*rule, std::move(value), args, i, result.Options.Rules.emplace_back());
      --i;
      if (firstError.empty()) firstError = std::move(error);
      continue;
    }
    const TOptionSpec* spec = findOption(name);
    if (!spec) {
      error = "unbekannte Option " + name;
    } else if (spec->Kind == TOptionKind::Value && !value) {
      // The next word is taken whatever it looks like, which lets "--start -5" pass a negative
      // number. ++i keeps the loop from reading it again.
      if (i + 1 < args.size()) value = args[++i];
      else error = "Option " + name + " braucht einen Wert";
    }
    // An unknown name leaves spec null, but error is then filled, so *spec is read only for a
    // known option.
    if (error.empty()) error = takeOption(*spec, std::move(value), seen, result.Options);
    if (firstError.empty()) firstError = std::move(error);
  }
  // --help and --version answer whatever else the line holds.
  if (seen.Help) {
    // Error is left empty here, so an unknown option beside --help still gives the help. With both
    // on the line, --help wins over --version.
    result.Options.Mode = TCliMode::Help;
  } else if (seen.Version) {
    result.Options.Mode = TCliMode::Version;
  } else {
    result.Error = firstError.empty() ? settleMode(seen, result.Options) : firstError;
  }
  return result;
}

std::string CliHelpText() {
  return std::string(R"(Aufruf:
  velkaro-cli [--set DATEI.flt] [REGEL]... [--only MUSTER]... [--dry-run] VERZEICHNIS
  velkaro-cli --folders-only [--set DATEI.flt] [REGEL]... [--only MUSTER]... [--dry-run] VERZEICHNIS
  velkaro-cli --save-set DATEI.flt [--set DATEI.flt] [REGEL]...
  velkaro-cli --plan DATEI [--dry-run] VERZEICHNIS
  velkaro-cli --edit [--set DATEI.flt] [REGEL]... [--only MUSTER]... [--yes] [--dry-run] VERZEICHNIS
  velkaro-cli --series VORLAGE [--start N] [--only MUSTER]... [--dry-run] VERZEICHNIS
  velkaro-cli --undo [--dry-run] VERZEICHNIS
  velkaro-cli --redo [--dry-run] VERZEICHNIS

Benennt die Dateien eines Verzeichnisses um wie das Fenster von Velkaro, ohne
Fenster: Es liest VERZEICHNIS wie das Fenster (nur normale Dateien, keine
versteckten), wählt die Dateien, berechnet die Vorschau mit dem Set und tut
dann, was der Knopf im Fenster täte.

Optionen:
  --set DATEI.flt   Nimmt den Set aus dieser Set-Datei. Ohne die Option gilt
                    der Set "Standard.flt" des Fensterprogramms, gibt es den
                    nicht, die Startwerte (jede Datei in ein eigenes
                    Unterverzeichnis, Namen bleiben).
  --only MUSTER     Wählt nur die Dateien, deren Name zum Shell-Muster passt
                    (*, ?, [...]; in Anführungszeichen, damit die Shell es
                    nicht selbst auflöst). Mehrfach erlaubt: Eine Datei ist
                    gewählt, wenn eines der Muster passt. Ohne die Option sind
                    alle Dateien gewählt.
  --dry-run         Zeigt nur, was geschähe, und ändert nichts.
  --folders-only    Legt nur die Unterverzeichnisse an, wie "nur Verzeichnisse
                    anlegen"; die Dateien bleiben, wo sie sind.
  --series VORLAGE  Benennt die gewählten Dateien als Serie um, wie "Serien
                    umbenennen": # steht für die laufende Nummer (mit Nullen
                    davor bis zur Zahl der #), * für den alten Namen ohne
                    Endung; eine Endung der Vorlage ersetzt die der Dateien.
  --start N         Die Nummer der ersten Datei der Serie. Ohne die Option
                    die, die der Serien-Dialog vorschlägt: die Ziffern am Ende
                    des ersten Namens, sonst 1.
  --undo            Nimmt den letzten Stapel zurück, den eines der beiden
                    Programme in VERZEICHNIS ausgeführt hat: jede Datei zurück
                    an ihren alten Namen, in umgekehrter Reihenfolge; die
                    Verzeichnisse, die er anlegte, gehen, wenn sie leer sind.
                    Eine Zeile je Datei: wo sie jetzt ist, wohin sie zurückgeht.
                    Noch einmal aufgerufen, nimmt es den Stapel davor zurück
                    (die letzten 20 Stapel je Verzeichnis).
  --redo            Stellt wieder her, was das letzte --undo (oder
                    "Rückgängig" im Fenster) zurücknahm.
  --save-set DATEI.flt
                    Schreibt den Set, den --set und die Regeln ergeben, in
                    diese Set-Datei, wie das Fenster sie speichert, und endet;
                    das Fenster öffnet sie. LoescheEnde (--delete-end)
                    speichert auch das Fenster nicht.
  --plan DATEI      Benennt um, wie die Zeilen der Datei (- für die
                    Standardeingabe) sagen: Name, Tabulator, neuer Name, mit
                    denselben Escapes wie die Ausgabe; eine dritte Spalte zählt
                    nicht, so lässt sich die Ausgabe von --dry-run bearbeiten
                    und zurückgeben. Leere Zeilen und Zeilen, die mit #
                    beginnen, zählen nicht. Kein Set und keine Regel wirkt; der
                    neue Name darf ein Unterverzeichnis in VERZEICHNIS nennen
                    (unter/name). Ein Name, der keine Datei in VERZEICHNIS ist,
                    steht als missing da und ändert nichts; eine Zeile, die
                    sich nicht lesen lässt, ist ein Fehler, und nichts
                    geschieht.
  --edit            Schreibt die Namen der gewählten Dateien (mit --set oder
                    Regeln die der Vorschau) zeilenweise in eine Datei und
                    öffnet sie im Editor ($VISUAL, sonst $EDITOR, sonst
                    editor, sonst vi). Endet der Editor mit Status 0, ist
                    Zeile i der neue Name der Datei i, wie mit --plan. Eine
                    andere Zahl von Zeilen oder ein fehlgeschlagener Editor
                    ändert nichts. Zeigt dann die Zeilen wie --dry-run und
                    fragt auf dem Terminal, ob umbenannt wird; ohne Terminal
                    bleibt es dabei.
  --yes             Fragt bei --edit nicht, sondern benennt gleich um.
  --help            Zeigt diese Hilfe.
  --version         Zeigt die Version und die Lizenz.
  --                Beendet die Optionen; danach darf VERZEICHNIS mit - beginnen.

Regeln: Sie gelten über dem Set von --set (oder "Standard.flt", oder den
Startwerten), in der angegebenen Reihenfolge; eine spätere Option gewinnt über
eine frühere. Neue Namen entstehen nur mit --rename.
)") + RuleOptionsHelp() + R"(
Ausgabe: eine Zeile je gewählter Datei, in der Reihenfolge der Liste: der
Name, ein Tabulator, das Ziel relativ zu VERZEICHNIS (mit Unterverzeichnis,
wenn die Dateien in Unterverzeichnisse gehen), ein Tabulator und der Zustand:
  ok                 wird (oder wurde) ausgeführt
  same               nichts ändert sich
  exists             das Ziel gibt es schon, und der Stapel macht es nicht frei
  duplicate          eine frühere Zeile hat dasselbe Ziel
  outside            das Ziel läge außerhalb von VERZEICHNIS (auch: in einem
                     Unterverzeichnis, das eine symbolische Verknüpfung ist)
  invalid            das Ziel hat keinen Namen, einen zu langen, einen mit
                     einem Schrägstrich, oder "." oder ".."
  denied             in das Unterverzeichnis darf nicht geschrieben werden
  failed: MELDUNG    schlug auf der Platte fehl, mit der Meldung des Systems
  cancelled          nicht mehr an der Reihe, weil Strg+C den Stapel anhielt
  missing            (--plan) der Name ist keine Datei in VERZEICHNIS
Namen stehen Byte für Byte da; ein Tabulator, Zeilenumbruch, Wagenrücklauf
oder \ im Namen steht als \t, \n, \r oder \\.

Fehler gehen auf die Standardfehlerausgabe; ist sie ein Terminal, zeigt sie
während des Stapels eine Zeile "n von N Dateien". Strg+C hält den Stapel nach
der Datei an, die gerade bearbeitet wird: Was getan ist, bleibt getan, der
Rest bleibt unberührt.

Exit-Status: 0, wenn jede Zeile ok oder same ist (und, ohne --dry-run,
ausgeführt wurde); 1, wenn eine Zeile kollidiert oder fehlschlug; 2 bei
Fehlern im Aufruf, in der Set-Datei oder am Verzeichnis, und wenn gerade ein
anderer Stapel in VERZEICHNIS läuft; 130 nach Strg+C.
)";
}

// version must not be null: it is read up to its terminator when joined.
std::string CliVersionText(const char* version) {
  return std::string("velkaro-cli ") + version +
         "\nLizenz: GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
         "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
         "Es gibt keine Garantie, soweit das Gesetz es zulässt.\n";
}

}  // namespace velkaro::cli
