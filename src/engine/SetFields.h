#pragma once
// The Set's fields as one table: each field's kind, member, range, start and
// reset value, and whether the set file stores it. The set file, the main
// window and the tests loop over this table instead of naming the fields one
// by one; a field of TRenameSet without its row here does not compile.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/RenameSet.h"

namespace velkaro {

// Every field of the Set: the stored ones in set-file order, then LoescheEnde,
// which the set file does not store.
enum class TSetField : uint8_t {
  InsertSpace, LoescheAnfang, ChangeNum, ChangeTime,           // numbers
  KillAnfang, KillEnde, KillChar, ER, DU,                      // texts
  Trennen, gross, Upper, AutoVerzeichnis, AutoNum, AutoUpdate, // flags
  AutoDel, Tauschen, Umbenennen,
  LoescheEnde,
};

enum class TFieldKind : uint8_t { Number, Text, Flag };

struct TSetFieldInfo {
  TSetField Field;
  const char* Name;  // the field's name, which is also the name of its control
  TFieldKind Kind;
  // The member of the field's kind; the other two are null.
  int16_t TRenameSet::*Number = nullptr;
  std::string TRenameSet::*Text = nullptr;
  bool TRenameSet::*Flag = nullptr;
  TFieldRange Range{};  // numbers only: what the field's up-down allows
  int16_t Start = 0;    // a number's start value, 1 for a flag that starts on; texts start empty
  bool KeptByReset = false;  // Reset leaves it as it is; every other field goes back to Start
  bool Stored = true;        // in the set file, at the place of its row
  // A change makes the preview stale. Not for AutoDel: no computed name depends on it.
  bool ChangeMakesPreviewStale = true;
};

namespace set_fields_detail {

constexpr TSetFieldInfo number(TSetField f, const char* name, int16_t TRenameSet::*member, TFieldRange range,
                               int16_t start, bool stored = true) {
  return {.Field = f, .Name = name, .Kind = TFieldKind::Number, .Number = member, .Range = range,
          .Start = start, .Stored = stored};
}
constexpr TSetFieldInfo text(TSetField f, const char* name, std::string TRenameSet::*member) {
  return {.Field = f, .Name = name, .Kind = TFieldKind::Text, .Text = member};
}
constexpr TSetFieldInfo flag(TSetField f, const char* name, bool TRenameSet::*member, bool start,
                             bool keptByReset = false, bool makesStale = true) {
  return {.Field = f, .Name = name, .Kind = TFieldKind::Flag, .Flag = member, .Start = start,
          .KeptByReset = keptByReset, .ChangeMakesPreviewStale = makesStale};
}

}  // namespace set_fields_detail

// One row per field, in the order of TSetField (set-file order).
inline constexpr auto kSetFields = [] {
  using namespace set_fields_detail;
  using F = TSetField;
  using S = TRenameSet;
  return std::array{
      number(F::InsertSpace, "InsertSpace", &S::InsertSpace, {0, 100, 1}, 0),
      number(F::LoescheAnfang, "LoescheAnfang", &S::LoescheAnfang, {0, 99, 1}, 0),
      number(F::ChangeNum, "ChangeNum", &S::ChangeNum, {1, 30, 1}, 3),
      number(F::ChangeTime, "ChangeTime", &S::ChangeTime, {100, 5000, 100}, 1000),
      text(F::KillAnfang, "KillAnfang", &S::KillAnfang),
      text(F::KillEnde, "KillEnde", &S::KillEnde),
      text(F::KillChar, "KillChar", &S::KillChar),
      text(F::ER, "ER", &S::ER),
      text(F::DU, "DU", &S::DU),
      flag(F::Trennen, "Trennen", &S::Trennen, false),
      flag(F::gross, "gross", &S::gross, false),
      flag(F::Upper, "Upper", &S::Upper, false),
      flag(F::AutoVerzeichnis, "AutoVerzeichnis", &S::AutoVerzeichnis, true),
      flag(F::AutoNum, "AutoNum", &S::AutoNum, false),
      flag(F::AutoUpdate, "AutoUpdate", &S::AutoUpdate, false),
      flag(F::AutoDel, "AutoDel", &S::AutoDel, false, /*keptByReset=*/false, /*makesStale=*/false),
      flag(F::Tauschen, "Tauschen", &S::Tauschen, false),
      flag(F::Umbenennen, "Umbenennen", &S::Umbenennen, false, /*keptByReset=*/true),
      number(F::LoescheEnde, "LoescheEnde", &S::LoescheEnde, {0, 99, 1}, 0, /*stored=*/false),
  };
}();

inline constexpr std::size_t kSetFieldCount = kSetFields.size();

constexpr const TSetFieldInfo& SetFieldInfo(TSetField f) { return kSetFields[static_cast<std::size_t>(f)]; }

// --- Checks that keep the table, the enum and the record together -----------------

namespace set_fields_detail {

// Converts to anything: counts the members TRenameSet can be brace-initialised with.
struct TAnyValue {
  template <class T>
  operator T() const;
};

template <class T, class... Values>
constexpr std::size_t memberCount(Values... values) {
  if constexpr (requires { T{values..., TAnyValue{}}; })
    return memberCount<T>(values..., TAnyValue{});
  else
    return sizeof...(Values);
}

constexpr bool rowsFollowTheEnum() {
  for (std::size_t i = 0; i < kSetFieldCount; ++i)
    if (kSetFields[i].Field != static_cast<TSetField>(i)) return false;
  return true;
}

constexpr bool eachRowHasItsMember() {
  for (const TSetFieldInfo& f : kSetFields) {
    const int members = (f.Number != nullptr) + (f.Text != nullptr) + (f.Flag != nullptr);
    const bool ofItsKind = (f.Kind == TFieldKind::Number && f.Number) || (f.Kind == TFieldKind::Text && f.Text) ||
                           (f.Kind == TFieldKind::Flag && f.Flag);
    if (members != 1 || !ofItsKind) return false;
  }
  for (std::size_t i = 0; i < kSetFieldCount; ++i)
    for (std::size_t j = i + 1; j < kSetFieldCount; ++j) {
      const TSetFieldInfo &a = kSetFields[i], &b = kSetFields[j];
      if ((a.Number && a.Number == b.Number) || (a.Text && a.Text == b.Text) || (a.Flag && a.Flag == b.Flag))
        return false;
    }
  return true;
}

// The stored rows come first, so a row's place among them is its place in the file.
constexpr bool storedRowsComeFirst() {
  bool unstoredSeen = false;
  for (const TSetFieldInfo& f : kSetFields) {
    if (f.Stored && unstoredSeen) return false;
    unstoredSeen = unstoredSeen || !f.Stored;
  }
  return true;
}

// A freshly made Set holds every field's start value.
template <class Set>
constexpr bool recordStartsAtTheStartValues() {
  Set fresh{};  // not const: a const std::string trips GCC 12 in constant evaluation
  for (const TSetFieldInfo& f : kSetFields) {
    const bool same = f.Kind == TFieldKind::Number ? fresh.*f.Number == f.Start
                      : f.Kind == TFieldKind::Text ? (fresh.*f.Text).empty()
                                                   : fresh.*f.Flag == (f.Start != 0);
    if (!same) return false;
  }
  return true;
}

// Whether the check above can run at compile time at all: clang 14 with
// libstdc++ 12 cannot make a std::string in a constant expression.
template <class Set>
constexpr bool startValuesCheckable = requires { typename std::bool_constant<recordStartsAtTheStartValues<Set>()>; };

}  // namespace set_fields_detail

static_assert(set_fields_detail::memberCount<TRenameSet>() == kSetFieldCount,
              "every field of TRenameSet needs its row in kSetFields");
static_assert(set_fields_detail::rowsFollowTheEnum(), "kSetFields rows must follow the order of TSetField");
static_assert(set_fields_detail::eachRowHasItsMember(), "each row names one member of its kind, no member twice");
static_assert(set_fields_detail::storedRowsComeFirst(), "the rows the set file stores come first");
// GCC, which builds the program and its tests, always runs this check; a
// compiler that cannot still builds the fuzz targets.
#if !defined(__clang__)
static_assert(set_fields_detail::startValuesCheckable<TRenameSet>, "the start values must be checked at compile time");
#endif
static_assert(!set_fields_detail::startValuesCheckable<TRenameSet> ||
                  set_fields_detail::recordStartsAtTheStartValues<TRenameSet>(),
              "TRenameSet's initial values must be the start values of kSetFields");

}  // namespace velkaro
