#pragma once
// Automatic numbering for one preview run: hands each base the lowest number n
// (1, 2, 3, ...) for which the candidate "base n" is free, that is, no file
// candidate + extension exists in the check folder and no candidate equal to it
// without regard to case was handed out before in this run.
//
// Done candidate by candidate from 1 that would be quadratic in the number of
// files of one base. Instead the handed-out numbers are kept per folded base,
// with links that skip runs of taken numbers, and every (folder, base,
// extension) resumes where its last search ended. That is exact because the
// disk does not change during a run and the handed-out list only grows: a
// number that was not free before never becomes free again.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Text.h"
#include "platform/FileExists.h"

namespace velkaro {

class TAutoNumbering {
 public:
  // digits: the least number of digits (ChangeNum); shorter numbers get zeros
  // in front. files must outlive the numbering.
  TAutoNumbering(int digits, const IFileLookup& files);

  // The taken candidate: base, a space and the number. base is the decoded
  // form of baseBytes; checkFolder ends in the delimiter.
  std::string Number(const TText& base, const std::string& baseBytes, std::string_view extension,
                     const std::string& checkFolder);

 private:
  // Numbers handed out for one folded base. next links a taken number to a
  // number at or after its successor, compressed as it is followed.
  struct THanded {
    std::unordered_map<uint64_t, uint64_t> next;
    uint64_t FirstNotTaken(uint64_t n);
  };

  size_t digits_;
  const IFileLookup& files_;
  std::unordered_map<TText, THanded> handed_;
  std::unordered_map<std::string, uint64_t> resume_;
  TText folded_;
  std::string key_;
  std::string path_;
};

// n in decimal with zeros in front up to digits characters.
std::string FormatNumber(uint64_t n, int digits);

}  // namespace velkaro
