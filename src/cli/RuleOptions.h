#pragma once
// The rules as command-line options: one row per option, each naming the
// Set's fields it sets. The rows are checked against engine/SetFields.h when
// this header compiles, so a new field of the Set without its option (or a
// word why it has none) does not build. The parser, --help and the shell
// completion all read this one table.
//
// To add an option: add a row to kRuleOptions (name, words, fields, German
// help) with one of the Apply functions below or a new one; a rule that lives
// beside the Set gets its place in TRuleTarget.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MoreRules.h"
#include "engine/RenameSet.h"
#include "engine/SetFields.h"

namespace velkaro::cli {

// What an option's rules are applied to: the Set from --set (or Standard.flt,
// or the start values), changed option by option in the order given; the
// rules beside the Set that came with it; and the list's natural order, which
// is no part of a Set.
struct TRuleTarget {
  TRenameSet& Set;
  TMoreRules& More;
  bool& NaturalOrder;
};

// How many words follow the option's name.
enum class TRuleWords : std::uint8_t {
  None,            // a switch
  One,             // --delete-start N, --cut-to TEXT
  Two,             // --replace FROM TO
  OptionalNumber,  // --number [DIGITS]: the next word only when it is all digits
};

struct TRuleOption;
// Checks the words and applies them; returns a German error, empty when fine.
using TRuleApply = std::string (*)(const TRuleOption& option, std::span<const std::string> words,
                                   TRuleTarget& target);

struct TRuleOption {
  std::string_view Name;       // "--delete-start"
  TRuleWords Words;
  std::string_view Argument;   // the words as --help names them: "N", "VON NACH"
  std::array<TSetField, 2> Fields;  // the fields it sets (a number after its switch); none beside the Set
  std::uint8_t FieldCount;
  bool SwitchValue;            // what a switch option sets its flag to
  TRuleApply Apply;
  std::string_view Help;       // German, one paragraph; --help wraps it
};

// The Apply functions of the Set's fields.
std::string SetNumber(const TRuleOption&, std::span<const std::string>, TRuleTarget&);  // Fields[0] = N
std::string SetText(const TRuleOption&, std::span<const std::string>, TRuleTarget&);    // Fields[i] = word i
std::string SetSwitch(const TRuleOption&, std::span<const std::string>, TRuleTarget&);  // Fields[0] = SwitchValue
// Fields[0] on, and Fields[1] = N when a number follows.
std::string SetSwitchWithNumber(const TRuleOption&, std::span<const std::string>, TRuleTarget&);
// The rules beside the Set: a row (regular or plain) after the rows before it,
// and each switch on.
std::string AddRegexRow(const TRuleOption&, std::span<const std::string>, TRuleTarget&);
std::string AddTextRow(const TRuleOption&, std::span<const std::string>, TRuleTarget&);
std::string SpellOutUmlauts(const TRuleOption&, std::span<const std::string>, TRuleTarget&);
std::string Latin(const TRuleOption&, std::span<const std::string>, TRuleTarget&);
std::string AllLetters(const TRuleOption&, std::span<const std::string>, TRuleTarget&);
std::string NaturalOrder(const TRuleOption&, std::span<const std::string>, TRuleTarget&);

namespace rule_options_detail {
using F = TSetField;
constexpr TRuleOption number(std::string_view name, F field, std::string_view help) {
  return {name, TRuleWords::One, "N", {field, field}, 1, false, &SetNumber, help};
}
constexpr TRuleOption text(std::string_view name, std::string_view argument, F field, std::string_view help) {
  return {name, TRuleWords::One, argument, {field, field}, 1, false, &SetText, help};
}
constexpr TRuleOption toggle(std::string_view name, F field, bool value, std::string_view help) {
  return {name, TRuleWords::None, "", {field, field}, 1, value, &SetSwitch, help};
}
// An option of the rules beside the Set: it sets no field of the Set.
constexpr TRuleOption beside(std::string_view name, TRuleWords words, std::string_view argument, TRuleApply apply,
                             std::string_view help) {
  return {name, words, argument, {F::InsertSpace, F::InsertSpace}, 0, true, apply, help};
}
}  // namespace rule_options_detail

inline constexpr auto kRuleOptions = [] {
  using namespace rule_options_detail;
  return std::array{
      number("--delete-start", F::LoescheAnfang, "Löscht N Zeichen am Anfang des Namens."),
      number("--delete-end", F::LoescheEnde, "Löscht N Zeichen am Ende des Namens (vor der Endung)."),
      text("--cut-to", "ZEICHEN", F::KillAnfang,
           "Schneidet den Anfang des Namens bis zum ersten Vorkommen jedes dieser Zeichen ab, das Zeichen mit."),
      text("--cut-from", "ZEICHEN", F::KillEnde,
           "Schneidet das Ende des Namens ab dem letzten Vorkommen jedes dieser Zeichen ab, das Zeichen mit."),
      text("--remove", "ZEICHEN", F::KillChar, "Entfernt diese Zeichen, wo sie im Namen stehen."),
      TRuleOption{"--replace", TRuleWords::Two, "VON NACH", {F::ER, F::DU}, 2, false, &SetText,
                  "Ersetzt jedes Zeichen von VON durch das Zeichen an derselben Stelle in NACH; "
                  "sind beide nicht gleich lang, ersetzt es nichts."},
      number("--space-after", F::InsertSpace, "Fügt nach dem N-ten Zeichen ein Leerzeichen ein (0: keins)."),
      toggle("--split-capitals", F::Trennen, true, "Setzt ein Leerzeichen vor jeden Großbuchstaben im Wort."),
      toggle("--capitalise", F::gross, true, "Schreibt den ersten Buchstaben jedes Wortes groß."),
      toggle("--upper", F::Upper, true, "Schreibt den ganzen Namen groß."),
      toggle("--first-word-last", F::Tauschen, true, "Stellt das erste Wort ans Ende."),
      TRuleOption{"--number", TRuleWords::OptionalNumber, "[STELLEN]", {F::AutoNum, F::ChangeNum}, 2, true,
                  &SetSwitchWithNumber,
                  "Hängt jedem Namen eine eindeutige Nummer an, mit mindestens STELLEN Ziffern. Das nächste "
                  "Wort ist STELLEN, wenn es nur aus Ziffern besteht."},
      toggle("--subfolders", F::AutoVerzeichnis, true,
             "Verschiebt jede Datei in ein Unterverzeichnis, das wie ihr neuer Name ohne Endung und Nummer heißt."),
      toggle("--no-subfolders", F::AutoVerzeichnis, false, "Lässt die Dateien in VERZEICHNIS."),
      toggle("--rename", F::Umbenennen, true, "Benennt die Dateien auch um (sonst behalten sie den Namen)."),
      toggle("--keep-names", F::Umbenennen, false, "Die Dateien behalten ihre Namen."),
      beside("--replace-regex", TRuleWords::Two, "MUSTER ERSETZUNG", &AddRegexRow,
             "Ersetzt jeden Treffer des regulären Ausdrucks MUSTER (wie in Perl) durch ERSETZUNG, in der $1 bis $9, "
             "${Name} und $0 für die Gruppen und den ganzen Treffer stehen. Mehrmals angegeben, in dieser "
             "Reihenfolge, jede auf dem Ergebnis der vorigen."),
      beside("--replace-text", TRuleWords::Two, "VON NACH", &AddTextRow,
             "Ersetzt jedes Vorkommen des Textes VON durch NACH; mehrmals und mit --replace-regex zusammen in der "
             "gegebenen Reihenfolge."),
      beside("--spell-out-umlauts", TRuleWords::None, "", &SpellOutUmlauts,
             "Schreibt Umlaute aus: ä wird ae, ö oe, ü ue, Ä Ae, Ö Oe, Ü Ue, ß ss."),
      beside("--latin", TRuleWords::None, "", &Latin,
             "Schreibt jede Schrift in einfachen lateinischen Buchstaben: Москва wird Moskva, Łódź wird Lodz."),
      beside("--all-letters", TRuleWords::None, "", &AllLetters,
             "--capitalise und --upper ändern alle Buchstaben, nicht nur a bis z (ä wird Ä, ß wird SS)."),
      beside("--natural-order", TRuleWords::None, "", &NaturalOrder,
             "Sortiert Zahlen in Namen nach ihrem Wert (Foto 2 vor Foto 10); das bestimmt auch die Nummern."),
  };
}();

// The Set's fields no option sets: they steer the window (the preview's delay,
// the automatic preview, handled rows leaving the list), not the files.
inline constexpr std::array kFieldsOfTheWindow{TSetField::ChangeTime, TSetField::AutoUpdate, TSetField::AutoDel};

// The row of name, nullptr for none.
const TRuleOption* FindRuleOption(std::string_view name);

// One option as the command line gave it, applied after the Set is loaded.
struct TRuleChoice {
  const TRuleOption* Option = nullptr;
  std::vector<std::string> Words;
};

// Takes the option's words from the command line: the one after "=" in
// inlineWord first, then args[next], args[next + 1]... (next moves past what
// it took). Checks them as Apply will; returns a German error or empty.
std::string ReadRuleChoice(const TRuleOption& option, std::optional<std::string> inlineWord,
                           const std::vector<std::string>& args, std::size_t& next, TRuleChoice& choice);

// Applies the choices in order, a later one over an earlier; the first
// error, German and naming the option, ends it (empty when all were fine).
std::string ApplyRuleChoices(const std::vector<TRuleChoice>& choices, TRuleTarget& target);

// The rule options' part of --help, one wrapped paragraph per row.
std::string RuleOptionsHelp();

namespace rule_options_detail {

inline bool setsTheSet(TRuleApply apply) {
  return apply == &SetNumber || apply == &SetText || apply == &SetSwitch || apply == &SetSwitchWithNumber;
}

constexpr bool fieldIsCovered(TSetField field) {
  for (const TRuleOption& option : kRuleOptions)
    for (std::size_t i = 0; i < option.FieldCount; ++i)
      if (option.Fields[i] == field) return true;
  for (const TSetField window : kFieldsOfTheWindow)
    if (window == field) return true;
  return false;
}

constexpr bool everyFieldIsCovered() {
  for (const TSetFieldInfo& info : kSetFields)
    if (!fieldIsCovered(info.Field)) return false;
  return true;
}

// The Apply functions read the fields as their kind: a switch sets a flag, a
// number option a number, a text option texts.
inline bool rowsMatchTheirFields() {
  for (const TRuleOption& option : kRuleOptions) {
    // Only the options beside the Set set no field of it.
    if ((option.FieldCount == 0) == setsTheSet(option.Apply) || option.FieldCount > option.Fields.size())
      return false;
    if (option.FieldCount == 0) continue;
    const TFieldKind first = SetFieldInfo(option.Fields[0]).Kind;
    if (option.Apply == &SetNumber && first != TFieldKind::Number) return false;
    if (option.Apply == &SetSwitch && first != TFieldKind::Flag) return false;
    if (option.Apply == &SetSwitchWithNumber &&
        (first != TFieldKind::Flag || SetFieldInfo(option.Fields[1]).Kind != TFieldKind::Number))
      return false;
    if (option.Apply == &SetText)
      for (std::size_t i = 0; i < option.FieldCount; ++i)
        if (SetFieldInfo(option.Fields[i]).Kind != TFieldKind::Text) return false;
  }
  return true;
}

}  // namespace rule_options_detail

static_assert(rule_options_detail::everyFieldIsCovered(),
              "every field of the Set needs its option in kRuleOptions (or a place in kFieldsOfTheWindow)");
// rowsMatchTheirFields compares function addresses, which a sanitizer build
// does not take as constant; RuleOptionsTest checks it instead.

}  // namespace velkaro::cli
