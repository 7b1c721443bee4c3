#pragma once
// The output lines: "name TAB target TAB status", the target relative to the
// folder the run works on, names escaped so every line parses.
#include <cstdio>
#include <string>
#include <string_view>

namespace velkaro::cli {

// How a row went (or, in a dry run, would go). The clash words come from the
// preview's marks; Failed carries the system's text.
enum class TRowStatus { Ok, Same, Exists, Duplicate, Outside, Invalid, Denied, Failed, Cancelled, Missing };

// Whether the row counts against exit status 0.
inline bool IsFine(TRowStatus status) { return status == TRowStatus::Ok || status == TRowStatus::Same; }

// The part of target after folder (which ends in the delimiter), without the
// empty elements a doubled delimiter leaves (folder + "/" + "x" is the
// folder's own "x"); a target outside folder as it stands.
std::string_view RelativeTarget(std::string_view folder, std::string_view target);

// A relative target in up to three pieces, as a dry run takes them from its
// entry without forming the path.
struct TTargetPieces {
  std::string_view Piece[3];
  // Whether the pieces together spell text.
  bool Spell(std::string_view text) const {
    // Nearly every row's target is longer than its name: the sizes tell.
    if (Piece[0].size() + Piece[1].size() + Piece[2].size() != text.size()) return false;
    for (const std::string_view piece : Piece) {
      if (!text.starts_with(piece)) return false;
      text.remove_prefix(piece.size());
    }
    return text.empty();
  }
};

// What RelativeTarget makes of the path a batch forms for a file (BatchTarget:
// the target folder, a delimiter where it has none, the new name; without
// subfolders the folder and the name), in pieces of the two texts: a dry run
// of many rows forms no path per row. False for a target folder outside the
// folder, which only the whole path tells.
bool RelativeTargetPieces(std::string_view folder, std::string_view targetFolder, std::string_view newName,
                          bool intoSubfolder, TTargetPieces& pieces);

// The status field's word; a Failed row's system text follows it.
std::string_view StatusWord(TRowStatus status);

class TLineWriter {
 public:
  explicit TLineWriter(std::FILE* out) : out_(out) { buffer_.reserve(kChunk + 4096); }

  // failure is the system's text of a Failed row.
  void Line(std::string_view name, std::string_view relativeTarget, TRowStatus status,
            std::string_view failure = {});
  // The same line with the target given in pieces, written one after another.
  void Line(std::string_view name, const TTargetPieces& relativeTarget, TRowStatus status);
  // Writes what is left; false when the stream did not take every line.
  bool Finish();

 private:
  // Many lines per write: a hundred thousand rows cost little more than their bytes.
  static constexpr std::size_t kChunk = 1 << 16;
  void flush();
  void status(TRowStatus status, std::string_view failure);

  std::FILE* out_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace velkaro::cli
