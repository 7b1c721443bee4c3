#include "meta/MetaDates.h"

#include <ctime>

namespace velkaro {

namespace {

// Reads exactly width digits at pos.
bool digits(std::string_view s, size_t pos, size_t width, int& value) {
  if (pos + width > s.size()) return false;
  value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

bool separator(std::string_view s, size_t pos, std::string_view allowed) {
  return pos < s.size() && allowed.find(s[pos]) != std::string_view::npos;
}

std::optional<TDateTime> exactLocalTime(long long secondsSinceEpoch) {
  const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::nullopt;
  return TDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

std::optional<TDateTime> ParseMetaDate(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  TDateTime t;
  if (!digits(s, 0, 4, t.Year) || !separator(s, 4, ":-") || !digits(s, 5, 2, t.Month) || !separator(s, 7, ":-") ||
      !digits(s, 8, 2, t.Day))
    return std::nullopt;
  if (separator(s, 10, " T")) {
    if (!digits(s, 11, 2, t.Hour) || !separator(s, 13, ":") || !digits(s, 14, 2, t.Minute)) return std::nullopt;
    if (separator(s, 16, ":") && !digits(s, 17, 2, t.Second)) return std::nullopt;
  }
  const bool valid = t.Year >= 1 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 && t.Day <= 31 && t.Hour <= 23 &&
                     t.Minute <= 59 && t.Second <= 60;
  if (!valid) return std::nullopt;
  return t;
}

std::optional<TDateTime> LocalTime(long long secondsSinceEpoch) {
  // localtime_r takes the C library's time zone lock on every call, which the
  // reading threads would queue on. Offsets change only at quarter hours (in
  // every zone there is), so within one quarter hour the local time is its
  // start plus the seconds since: each thread converts once per quarter hour.
  constexpr long long kQuarter = 15 * 60;
  struct TQuarter {
    long long Start = -1;
    std::optional<TDateTime> Local;  // none: this quarter is converted second by second
  };
  thread_local TQuarter last;
  const long long start = secondsSinceEpoch - ((secondsSinceEpoch % kQuarter) + kQuarter) % kQuarter;
  if (start != last.Start) {
    last.Start = start;
    last.Local = exactLocalTime(start);
    if (last.Local && (last.Local->Second != 0 || last.Local->Minute % 15 != 0)) last.Local.reset();
  }
  if (!last.Local) return exactLocalTime(secondsSinceEpoch);
  const int into = static_cast<int>(secondsSinceEpoch - start);
  TDateTime t = *last.Local;
  t.Minute += into / 60;
  t.Second = into % 60;
  return t;
}

}  // namespace velkaro
