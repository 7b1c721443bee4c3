#pragma once
// The series template: a name pattern in which every run of "#" stands for the
// running number (zeros in front up to the run's length) and every "*" for the
// old name without its extension. The template's own extension, when it has
// one, replaces each file's; "#" and "*" in it stay as they are. Placeholders
// ("<Aufnahme>", engine/Placeholders.h) are recognised first and put in each
// file's value; a value put in is not searched again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileFacts.h"

namespace velkaro {

// What InitTemplate proposes for a series. When Error is not empty the start
// number could not be converted: Error holds the text for the message box and
// the series dialog must not open; Template and Start are then meaningless.
struct TTemplateProposal {
  std::string Template;
  int32_t Start = 1;
  std::string Error;
};

// From the first name of the series: the stem with its trailing digits
// (never its first character) turned into "#", and the value of those digits
// as the start number, 1 when there are none. A series without entries is
// asked with an empty name, which gives an empty template and start 1.
TTemplateProposal InitTemplate(std::string_view firstName);

// The new names of the whole series: entry i gets start + i. The sum is
// formed in 64 bits, so a series that starts near the top of the 32-bit range
// counts on instead of wrapping to negative numbers.
std::vector<std::string> ApplyTemplate(std::string_view pattern, int32_t start, const std::vector<std::string>& names);

// --- Values from the files ------------------------------------------------------
struct TSeriesContext {
  const IFileFacts* Facts = nullptr;  // none: every value read from a file is missing
  std::string FolderName;             // <Ordner>
  // Number in the order taken (<Aufnahme>, equal times in list order) instead
  // of the list's order; the rows themselves keep their order.
  bool ByDate = false;
};

struct TSeriesNames {
  std::vector<std::string> Names;
  // Per row: empty, or "Kein Wert für <Kamera>" naming each placeholder the
  // file had no value for.
  std::vector<std::string> Missing;
};
TSeriesNames ApplyTemplate(std::string_view pattern, int32_t start, const std::vector<std::string>& names,
                           const TSeriesContext& context);

// Whether the template, or numbering by date, needs the files' facts read.
bool SeriesReadsFiles(std::string_view pattern, bool byDate);

// Each row's place in the order taken: rows without known facts come last,
// equal times keep their order.
std::vector<std::size_t> RanksByDate(std::size_t rows, const IFileFacts* facts);

}  // namespace velkaro
