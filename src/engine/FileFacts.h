#pragma once
// What the series template may take from a file: the moment it was taken, its
// modification time, the photo's camera and size, the music's tags. Plain
// values; who reads them (and from where) is not the engine's business.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velkaro {

// A wall-clock time as written: no time zone, no shift.
struct TDateTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  auto operator<=>(const TDateTime&) const = default;
};

struct TFileFacts {
  std::optional<TDateTime> Taken;     // from the file's own metadata
  std::optional<TDateTime> Modified;  // the file's modification time, local time
  std::string Camera;                 // model
  std::string Make;
  std::string Lens;
  std::optional<int64_t> Width;  // pixels, orientation applied
  std::optional<int64_t> Height;
  std::string Artist;
  std::string Album;
  std::string Title;
  std::string Genre;
  std::optional<int64_t> Year;
  std::optional<int64_t> Track;

  // When it was taken, else when it was last changed.
  std::optional<TDateTime> TakenOrModified() const { return Taken ? Taken : Modified; }
  bool operator==(const TFileFacts&) const = default;
};

// The series template asks this for the facts of the file of one series row.
class IFileFacts {
 public:
  virtual ~IFileFacts() = default;
  // nullptr while the facts of that row are not known: its values are empty.
  virtual const TFileFacts* FactsOf(std::size_t row) const = 0;
};

}  // namespace velkaro
