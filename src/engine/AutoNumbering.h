#pragma once
// Automatic numbering for one preview run: hands each base the lowest number n
// (1, 2, 3, ...) for which the candidate "base n" is free, that is, no file
// candidate + extension exists in the check folder and no candidate equal to it
// without regard to case was handed out before in this run.
//
// Done candidate by candidate from 1, that would be quadratic in the number of
// files of one base. A candidate is its base, a space and digits, so two
// candidates are equal without regard to case exactly when their folded bases
// and their numbers are: the handed-out numbers are kept per folded base, with
// links that skip runs of taken numbers, and every (base, extension) resumes
// where its last search ended. That is exact because the disk does not change
// during a run and the handed-out list only grows: a number that was not free
// before never becomes free again.
//
// Bases of different folded forms never meet, so a run may go in two passes:
// first every base is announced, then numbered in the same order. A base whose
// folded form no other announced base has (the usual case: every file of a
// folder gets a name of its own) needs no table at all, only the disk; the
// tables hold the bases that share their folded form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FlatTables.h"
#include "engine/Text.h"
#include "platform/FileExists.h"

namespace velkaro {

class TAutoNumbering {
 public:
  // digits: the least number of digits (ChangeNum); shorter numbers get zeros
  // in front. The check folder is folder (ending in the delimiter) itself, or
  // with inSubfolders its subfolder named after the base. files must outlive
  // the numbering.
  TAutoNumbering(int digits, std::string folder, bool inSubfolders, const IFileLookup& files);

  // One pass: turns base into the taken candidate, base, a space and the
  // number. decoded, when given, is the characters base was encoded from;
  // without it base must be all ASCII.
  void Number(std::string& base, std::string_view extension, const TText* decoded = nullptr);
  // Sizes the tables for that many entries of about that many groups, so a
  // run seldom regrows them.
  void Reserve(size_t entries, size_t groups);

  // Two passes: announce every base (with decoded as above), then call
  // NumberNext for the same bases in the same order. Not to be mixed with
  // Number in one object.
  void Announce(std::string_view base, const TText* decoded = nullptr);
  // name: the base's bytes and then the extension; the number goes between.
  void NumberNext(std::string& name, size_t baseLength);

 private:
  // Per announced base: part of its group key's hash, and where the key of a
  // base that was not all ASCII waits in announcedKeys_ (kAsciiKey: the key is
  // made again from the base's bytes).
  struct TAnnounced {
    uint32_t tag;
    uint32_t keyAt;
    uint32_t keyLength;
    uint32_t shared;  // another base may have the same group
  };
  // The folded base of base, as bytes: equal bytes mean equal folded bases.
  static void MakeGroupKey(std::string_view base, const TText* decoded, TText& folded, std::string& key);
  // The number n for base, written to the end of path_: the candidate.
  uint64_t NumberInGroup(std::string_view base, std::string_view extension, std::string_view groupKey,
                         uint64_t groupHash);
  // The first number at or after n that no base of the group has taken.
  uint64_t FirstNotTaken(uint32_t group, uint64_t n);
  // The first n from 1 whose candidate is not on disk, for a base no other
  // shares.
  uint64_t NumberAlone(std::string_view base, std::string_view extension);
  // Marks, once all are announced, the bases that may share their group.
  void FinishAnnouncing();

  size_t digits_;
  std::string folder_;
  bool inSubfolders_;
  const IFileLookup& files_;
  TStringIds groups_;          // folded bases: one group of handed-out numbers each
  TNumberLinks taken_;         // a taken number links to one at or after its successor
  TStringIds searches_;        // (base, extension); the base names the check folder
  std::vector<uint32_t> searchGroup_;
  std::vector<uint64_t> resume_;  // where the next search of that kind starts
  TText folded_;
  std::string key_;
  std::string groupKey_;
  bool noFolders_ = false;  // the subfolders are made in F, which holds none
  std::string path_;

  static constexpr uint32_t kAsciiKey = UINT32_MAX;
  std::vector<TAnnounced> announced_;  // in list order
  std::string announcedKeys_;
  size_t next_ = 0;
  bool finished_ = false;
};

// n in decimal with zeros in front up to digits characters.
std::string FormatNumber(uint64_t n, int digits);

}  // namespace velkaro
