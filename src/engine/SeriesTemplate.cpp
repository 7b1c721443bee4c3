#include "engine/SeriesTemplate.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/Placeholders.h"
#include "engine/Text.h"

namespace velkaro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal value of digits, or false above the 32-bit range.
bool ToInt32(std::string_view digits, int32_t& value) {
  int64_t v = 0;
  for (const char c : digits) {
    v = v * 10 + (c - '0');
    if (v > std::numeric_limits<int32_t>::max()) return false;
  }
  value = static_cast<int32_t>(v);
  return true;
}

struct TExpansion {
  const TParsedTemplate& Templ;
  const TFileFacts* Facts;
  std::string_view FolderName;
  std::string_view OldBase;
  std::string Written;   // the running number
  std::string& Missing;  // "Kein Wert für <Kamera>, ..."
};

// The placeholder of slot put in at the end of out, its value written there
// directly (a preview fills every row anew); one without a value is noted.
void putValue(std::string& out, const TExpansion& x, int slot) {
  const TTemplatePart& part = x.Templ.Parts[static_cast<size_t>(slot)];
  if (AppendPlaceholderValue(out, part, x.Facts, x.FolderName)) return;
  const std::string named = std::string("<") + PlaceholderName(part.Kind) + ">";
  if (x.Missing.find(named) != std::string::npos) return;
  x.Missing.append(x.Missing.empty() ? "Kein Wert für " : ", ").append(named);
}

// Copies Masked[from, to) to out: placeholders always get their values, "#"
// runs and "*" only where asked. Nothing put in is looked at again.
void expand(std::string& out, const TExpansion& x, size_t from, size_t to, bool runs, bool stars) {
  const std::string& source = x.Templ.Masked;
  for (size_t i = from; i < to;) {
    if (const int slot = x.Templ.Slot[i]; slot >= 0) {
      putValue(out, x, slot);
      ++i;
    } else if (stars && source[i] == '*') {
      out.append(x.OldBase);
      ++i;
    } else if (runs && source[i] == '#') {
      size_t run = 0;
      while (i + run < to && source[i + run] == '#' && x.Templ.Slot[i + run] < 0) ++run;
      if (run > x.Written.size()) out.append(run - x.Written.size(), '0');
      out.append(x.Written);
      i += run;
    } else {
      out.push_back(source[i++]);
    }
  }
}

// The new name of the entry named name, for the given running number.
std::string applyToName(const TExpansion& x, const TNameParts& parts, std::string_view name) {
  const TNameParts old = SplitExtension(name);
  const TExpansion row{x.Templ, x.Facts, x.FolderName, old.Base, x.Written, x.Missing};
  const size_t all = x.Templ.Masked.size();
  const size_t baseEnd = parts.Base.size();

  // An empty template base would expand to nothing; the whole template serves
  // instead, with its "*" still standing for the old name.
  std::string out;
  out.reserve(all + name.size() + 32);  // most names fit at once
  if (baseEnd > 0) {
    expand(out, row, 0, baseEnd, true, true);
  } else {
    expand(out, row, 0, all, false, true);
  }
  if (parts.Extension.empty()) {
    out.append(old.Extension);
  } else {
    expand(out, row, baseEnd, all, false, false);
  }
  return out;
}

}  // namespace

TTemplateProposal InitTemplate(std::string_view firstName) {
  const std::string_view stem = SplitExtension(firstName).Base;
  size_t first = stem.size();
  while (first > 1 && IsDigit(stem[first - 1])) --first;
  const std::string_view digits = stem.substr(first);

  TTemplateProposal proposal;
  proposal.Template.assign(stem.substr(0, first)).append(digits.size(), '#');
  if (!digits.empty() && !ToInt32(digits, proposal.Start))
    proposal.Error = "'" + std::string(digits) + "' ist kein gültiger Integerwert";
  return proposal;
}

std::vector<std::string> ApplyTemplate(std::string_view pattern, int32_t start, const std::vector<std::string>& names) {
  return ApplyTemplate(pattern, start, names, TSeriesContext{}).Names;
}

TSeriesNames ApplyTemplate(std::string_view pattern, int32_t start, const std::vector<std::string>& names,
                           const TSeriesContext& context) {
  const TParsedTemplate templ = ParseTemplate(pattern);
  std::vector<size_t> ranks;
  if (context.ByDate) ranks = RanksByDate(names.size(), context.Facts);
  TSeriesNames result;
  result.Names.reserve(names.size());
  result.Missing.resize(names.size());
  const TNameParts parts = SplitExtension(templ.Masked);
  for (size_t i = 0; i < names.size(); ++i) {
    const TFileFacts* facts = context.Facts && !templ.Parts.empty() ? context.Facts->FactsOf(i) : nullptr;
    // The sum in 64 bits: a series near the top of the range counts on.
    const int64_t number = int64_t{start} + static_cast<int64_t>(context.ByDate ? ranks[i] : i);
    const TExpansion x{templ, facts, context.FolderName, {}, std::to_string(number), result.Missing[i]};
    result.Names.push_back(applyToName(x, parts, names[i]));
  }
  return result;
}

bool SeriesReadsFiles(std::string_view pattern, bool byDate) { return byDate || ParseTemplate(pattern).ReadsFiles(); }

std::vector<size_t> RanksByDate(size_t rows, const IFileFacts* facts) {
  std::vector<std::optional<TDateTime>> times(rows);
  if (facts)
    for (size_t i = 0; i < rows; ++i)
      if (const TFileFacts* f = facts->FactsOf(i)) times[i] = f->TakenOrModified();
  std::vector<size_t> order(rows);
  for (size_t i = 0; i < rows; ++i) order[i] = i;
  // A time before none: rows not (yet) known go to the end.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (!times[a] || !times[b]) return times[a].has_value() && !times[b].has_value();
    return *times[a] < *times[b];
  });
  std::vector<size_t> ranks(rows);
  for (size_t r = 0; r < rows; ++r) ranks[order[r]] = r;
  return ranks;
}

}  // namespace velkaro
