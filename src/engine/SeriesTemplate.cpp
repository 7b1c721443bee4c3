#include "engine/SeriesTemplate.h"

#include <limits>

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

// The new name of the entry named name, for the given running number.
std::string applyToName(std::string_view pattern, int64_t number, std::string_view name) {
  const TNameParts templ = SplitExtension(pattern);
  const TNameParts old = SplitExtension(name);
  const std::string written = std::to_string(number);

  // An empty template base would expand to nothing; the whole template serves
  // instead, with its "*" still standing for the old name.
  const bool expandRuns = !templ.Base.empty();
  const std::string_view source = expandRuns ? templ.Base : pattern;
  std::string out;
  for (size_t i = 0; i < source.size();) {
    if (source[i] == '*') {
      out.append(old.Base);
      ++i;
    } else if (expandRuns && source[i] == '#') {
      size_t run = 0;
      while (i + run < source.size() && source[i + run] == '#') ++run;
      if (run > written.size()) out.append(run - written.size(), '0');
      out.append(written);
      i += run;
    } else {
      out.push_back(source[i++]);
    }
  }
  out.append(templ.Extension.empty() ? old.Extension : templ.Extension);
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
  std::vector<std::string> result;
  result.reserve(names.size());
  int64_t number = start;
  for (const std::string& name : names) result.push_back(applyToName(pattern, number++, name));
  return result;
}

}  // namespace velkaro
