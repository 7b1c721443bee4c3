/*
 * Carries rule options from the command line to the rules of a run, all driven by the rows of
 * kRuleOptions. FindRuleOption looks up the row, ReadRuleChoice collects its words and tries them
 * on throwaway rules, and ApplyRuleChoices applies the collected choices to the real target. Both
 * go through the row's Apply function, so the words are checked by the same code each time. The
 * Apply functions either reach a field of the Set through SetFieldInfo or change the rules beside
 * it. An empty string means success.
 */
#include "cli/RuleOptions.h"

#include <charconv>

#include "engine/ReplaceRow.h"

namespace velkaro::cli {

namespace {

constexpr std::size_t kHelpIndent = 20;
constexpr std::size_t kHelpWidth = 78;

// A number of the field's range, or a German error naming the option. The
// window's up-down offers nothing outside the range, so neither do we.
std::string readNumber(const TRuleOption& option, TSetField field, const std::string& word, int16_t& value) {
  const TFieldRange range = SetFieldInfo(field).Range;
  std::string_view text = word;
  // from_chars accepts a minus but no plus, so one leading plus is taken off first: "+5" reads as
  // 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Comparing end with the end of the text refuses "12a", where from_chars stops after 12. A
  // number too large for int arrives as an error and is not wrapped. value is written only when
  // every test has passed.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < range.Min ||
      number > range.Max)
    return std::string(option.Name) + ": " + word + " ist keine ganze Zahl von " + std::to_string(range.Min) +
           " bis " + std::to_string(range.Max);
  value = static_cast<int16_t>(number);
  return {};
}

// Appends text wrapped at kHelpWidth, every line after the first indented.
void appendWrapped(std::string& out, std::string_view text, std::size_t column) {
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // At column 70 a word of 7 bytes still fits (70 + 1 + 7 = 78), one of 8 starts a new line. A
    // column equal to kHelpIndent means the line has no word yet, so an overlong word is put there
    // whole and not broken.
    if (column > kHelpIndent && column + 1 + word.size() > kHelpWidth) {
      out += '\n';
      out.append(kHelpIndent, ' ');
      column = kHelpIndent;
    } else if (column > kHelpIndent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();  // bytes, near enough for the few umlauts
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  out += '\n';
}

}  // namespace

std::string SetNumber(const TRuleOption& option, std::span<const std::string> words, TRuleTarget& target) {
  int16_t value = 0;
  std::string error = readNumber(option, option.Fields[0], words[0], value);
  // The field is written only after the check, so a refused number leaves the Set as it was.
  if (error.empty()) target.Set.*SetFieldInfo(option.Fields[0]).Number = value;
  return error;
}

std::string SetText(const TRuleOption& option, std::span<const std::string> words, TRuleTarget& target) {
  // Needs at least FieldCount words; ReadRuleChoice makes sure of that by collecting one or two
  // words according to the row.
  for (std::size_t i = 0; i < option.FieldCount; ++i) target.Set.*SetFieldInfo(option.Fields[i]).Text = words[i];
  return {};
}

std::string SetSwitch(const TRuleOption& option, std::span<const std::string>, TRuleTarget& target) {
  // The value comes from the row, which lets one function serve opposite options such as
  // --subfolders and --no-subfolders.
  target.Set.*SetFieldInfo(option.Fields[0]).Flag = option.SwitchValue;
  return {};
}

std::string SetSwitchWithNumber(const TRuleOption& option, std::span<const std::string> words,
                                TRuleTarget& target) {
  // The number is checked before the switch is set, so a bad one changes neither field. Without a
  // word the number field keeps the value it already has.
  if (!words.empty()) {
    int16_t value = 0;
    if (std::string error = readNumber(option, option.Fields[1], words[0], value); !error.empty()) return error;
    target.Set.*SetFieldInfo(option.Fields[1]).Number = value;
  }
  target.Set.*SetFieldInfo(option.Fields[0]).Flag = option.SwitchValue;
  return {};
}

namespace {

// A row after the rows before it; a pattern or replacement that cannot work
// is refused here, in the words the window shows beside its row.
std::string addRow(const TRuleOption& option, TReplaceRow row, TRuleTarget& target) {
  // The row is compiled only to learn its error; the result is thrown away and the plain row is
  // stored. This has to come before the move below, which empties row.
  if (const TCompiledRow compiled(row); !compiled.Error().empty())
    return std::string(option.Name) + ": " + compiled.Error();
  target.More.Rows.push_back(std::move(row));
  return {};
}

}  // namespace

std::string AddRegexRow(const TRuleOption& option, std::span<const std::string> words, TRuleTarget& target) {
  return addRow(option, {words[0], words[1], true, true}, target);
}

std::string AddTextRow(const TRuleOption& option, std::span<const std::string> words, TRuleTarget& target) {
  return addRow(option, {words[0], words[1], false, true}, target);
}

std::string SpellOutUmlauts(const TRuleOption&, std::span<const std::string>, TRuleTarget& target) {
  target.More.SpellOutUmlauts = true;
  return {};
}

std::string Latin(const TRuleOption&, std::span<const std::string>, TRuleTarget& target) {
  target.More.Latin = true;
  return {};
}

std::string AllLetters(const TRuleOption&, std::span<const std::string>, TRuleTarget& target) {
  target.More.AllLetters = true;
  return {};
}

std::string NaturalOrder(const TRuleOption&, std::span<const std::string>, TRuleTarget& target) {
  target.NaturalOrder = true;
  return {};
}

const TRuleOption* FindRuleOption(std::string_view name) {
  // Only the exact name matches, so a "=value" part must be cut off beforehand. The pointer leads
  // into the constant table and stays valid for the whole run.
  for (const TRuleOption& option : kRuleOptions)
    if (option.Name == name) return &option;
  return nullptr;
}

// On an error, next may already have moved and choice may be partly filled, so neither should be
// used further.
std::string ReadRuleChoice(const TRuleOption& option, std::optional<std::string> inlineWord,
                           const std::vector<std::string>& args, std::size_t& next, TRuleChoice& choice) {
  choice.Option = &option;
  const std::string name(option.Name);
  if (option.Words == TRuleWords::None && inlineWord) return "Option " + name + " nimmt keinen Wert";
  const std::size_t wanted = option.Words == TRuleWords::Two ? 2 : option.Words == TRuleWords::One ? 1 : 0;
  if (inlineWord) choice.Words.push_back(std::move(*inlineWord));
  // "--replace=ab cd" has "ab" from inlineWord and takes "cd" from args. A word starting with a
  // dash is taken like any other.
  while (choice.Words.size() < wanted) {
    if (next >= args.size())
      return "Option " + name + (wanted == 2 ? " braucht zwei Werte" : " braucht einen Wert");
    choice.Words.push_back(args[next++]);
  }
  // An optional number is taken only when it is one, so a folder named after
  // a word still works; "--" before the folder settles a folder named "12".
  if (option.Words == TRuleWords::OptionalNumber && choice.Words.empty() && next < args.size() &&
      !args[next].empty() && args[next].find_first_not_of("0123456789") == std::string::npos)
    choice.Words.push_back(args[next++]);
  // Trying the words on empty rules brings out a bad number or pattern while the command line is
  // being read, before the real rules are touched.
  TRenameSet scratch;
  TMoreRules scratchMore;
  bool scratchOrder = false;
  TRuleTarget target{scratch, scratchMore, scratchOrder};
  return option.Apply(option, choice.Words, target);
}

// The order decides: --subfolders followed by --no-subfolders ends with the flag off. After an
// error the choices before it remain applied, so the target is then only partly changed.
std::string ApplyRuleChoices(const std::vector<TRuleChoice>& choices, TRuleTarget& target) {
  for (const TRuleChoice& choice : choices)
    if (std::string error = choice.Option->Apply(*choice.Option, choice.Words, target); !error.empty())
      return error;
  return {};
}

std::string RuleOptionsHelp() {
  std::string out;
  for (const TRuleOption& option : kRuleOptions) {
    std::string head = "  " + std::string(option.Name);
    if (!option.Argument.empty()) head += " " + std::string(option.Argument);
    out += head;
    std::size_t column = head.size();
    // At least two spaces must separate the option from its help. "  --split-capitals" has 18
    // columns and just fits; a longer head gets a line of its own, and the help starts on the next
    // one. It also keeps the subtraction below from going under zero.
    if (column + 2 > kHelpIndent) {
      out += '\n';
      column = 0;
    }
    out.append(kHelpIndent - column, ' ');
    appendWrapped(out, option.Help, kHelpIndent);
  }
  return out;
}

}  // namespace velkaro::cli
