#include "files/UndoJournal.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/SyncedAppend.h"

namespace velkaro {

namespace {

// The first line names the format; "plan" closes a plan that reached the disk
// whole; "skip N", "cut N" and extra steps follow; "end" closes the batch;
// "undo" notes that an undo began. Paths are bytes: anything that could break
// a line or a field is written as %XX. A path inside the folder is written
// relative to it (a plan of many thousand moves is synced before the batch
// starts, so its size counts); any other path in full, from the root. Journals
// of the first format, all paths in full, are still read.
constexpr std::string_view kHeader = "velkaro-undo 2";
constexpr std::string_view kFullPathsHeader = "velkaro-undo 1";

bool NeedsEscape(unsigned char c) { return c <= ' ' || c == '%' || c == 0x7f; }

// A plan of many thousand steps is written before the batch may start, so its
// paths are appended run by run into one buffer.
void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!NeedsEscape(c)) continue;
    out.append(bytes.substr(run, i - run));
    const char hex[3] = {'%', kHex[c >> 4], kHex[c & 15]};
    out.append(hex, 3);
    run = i + 1;
  }
  out.append(bytes.substr(run));
}

std::optional<std::string> Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    unsigned value = 0;
    if (std::sscanf(text.substr(i + 1, 2).c_str(), "%2x", &value) != 1) return std::nullopt;
    out += char(value);
    i += 2;
  }
  return out;
}

// The path relative to folder when it lies below it, else from the root.
void AppendPath(std::string& out, std::string_view path, std::string_view folder) {
  if (!folder.empty() && folder.back() == '/' && path.size() > folder.size() && path.starts_with(folder) &&
      path[folder.size()] != '/') {
    AppendEscaped(out, path.substr(folder.size()));
  } else if (path.starts_with('/')) {
    AppendEscaped(out, path);
  } else {
    AppendEscaped(out, std::filesystem::absolute(std::filesystem::path(path)).string());
  }
}

template <class Step>
void AppendStep(std::string& out, const Step& step, std::string_view folder) {
  out += char(step.Kind);
  if (step.Kind == TJournalStep::Move) {
    out += ' ';
    AppendPath(out, step.From, folder);
  }
  out += ' ';
  AppendPath(out, step.To, folder);
  out += '\n';
}

// A path field: from the root, or (relativeTo given) below that folder.
std::optional<std::string> ParsePath(const std::string& field, const std::string* relativeTo) {
  auto path = Unescape(field);
  if (path && relativeTo && !path->starts_with('/')) path->insert(0, *relativeTo);
  return path;
}

// "m FROM TO" or "d PATH"; nothing for any other line.
std::optional<TJournalStep> ParseStep(const std::string& line, const std::string* relativeTo) {
  std::istringstream in(line);
  std::string kind, first, second, more;
  in >> kind >> first;
  if (kind == "m" && (in >> second) && !(in >> more)) {
    auto from = ParsePath(first, relativeTo), to = ParsePath(second, relativeTo);
    if (from && to) return TJournalStep{TJournalStep::Move, *from, *to};
  } else if (kind == "d" && !(in >> more)) {
    if (auto path = ParsePath(first, relativeTo)) return TJournalStep{TJournalStep::Folder, {}, *path};
  }
  return std::nullopt;
}

// FNV-1a: a short, stable file name for any folder path.
std::uint64_t Fingerprint(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

std::string JournalPath(const std::string& journalFolder, const std::string& folder) {
  char name[40];
  std::snprintf(name, sizeof name, "undo-%016llx.journal", static_cast<unsigned long long>(Fingerprint(folder)));
  return journalFolder + name;
}

TUndoJournal::TUndoJournal(std::string journalFolder, std::string folder)
    : path_(JournalPath(journalFolder, folder)), folder_(std::move(folder)) {}

bool TUndoJournal::Begin(const std::vector<TJournalStep>& planned) {
  std::vector<TJournalStepView> views;
  views.reserve(planned.size());
  for (const TJournalStep& step : planned) views.push_back({step.Kind, step.From, step.To});
  return BeginPlan(views);
}

bool TUndoJournal::BeginPlan(std::span<const TJournalStepView> planned) {
  std::size_t size = folder_.size() + 32;
  for (const TJournalStepView& step : planned) size += step.From.size() + step.To.size() + 4;
  std::string text;
  text.reserve(size + size / 8);  // room for a few escapes
  text += kHeader;
  text += "\nfolder ";
  AppendEscaped(text, folder_);
  text += '\n';
  for (const TJournalStepView& step : planned) AppendStep(text, step, folder_);
  text += "plan\n";
  active_ = WriteFileAtomically(path_, text).Result == TAtomicWriteResult::Ok;
  if (!active_) std::remove(path_.c_str());
  return active_;
}

void TUndoJournal::Skip(std::size_t index) { tail_ += "skip " + std::to_string(index) + "\n"; }

void TUndoJournal::CutFrom(std::size_t index) { tail_ += "cut " + std::to_string(index) + "\n"; }

void TUndoJournal::Extra(const TJournalStep& step) { AppendStep(tail_, step, folder_); }

bool TUndoJournal::Finish() {
  if (!active_) return false;
  active_ = false;
  return AppendAndSync(path_, tail_ + "end\n") == 0;
}

std::optional<TJournalContent> ReadJournal(const std::string& journalFolder, const std::string& folder) {
  std::ifstream in(JournalPath(journalFolder, folder), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || (line != kHeader && line != kFullPathsHeader)) return std::nullopt;
  const bool relative = line == kHeader;
  if (!std::getline(in, line) || line.rfind("folder ", 0) != 0 || Unescape(line.substr(7)) != folder) {
    return std::nullopt;
  }
  TJournalContent content;
  content.Folder = folder;
  bool planClosed = false;
  std::size_t planned = 0;
  while (std::getline(in, line)) {
    if (line == "plan") {
      planClosed = true;
      planned = content.Steps.size();
    } else if (line == "end") {
      content.Finished = planClosed;
    } else if (line == "undo") {
      content.UndoStarted = true;
    } else if (line.rfind("skip ", 0) == 0 || line.rfind("cut ", 0) == 0) {
      const bool cut = line[0] == 'c';
      std::size_t index = 0;
      try {
        index = std::stoul(line.substr(cut ? 4 : 5));
      } catch (...) {
        continue;
      }
      for (std::size_t i = index; i < planned && i < content.Happened.size(); ++i) {
        content.Happened[i] = false;
        if (!cut) break;
      }
    } else if (auto step = ParseStep(line, relative ? &folder : nullptr)) {
      content.Steps.push_back(*step);
      content.Happened.push_back(true);
    }
  }
  if (!planClosed) return std::nullopt;
  return content;
}

bool MarkUndoStarted(const std::string& journalFolder, const std::string& folder) {
  return AppendAndSync(JournalPath(journalFolder, folder), "undo\n") == 0;
}

void RemoveJournal(const std::string& journalFolder, const std::string& folder) {
  std::remove(JournalPath(journalFolder, folder).c_str());
}

}  // namespace velkaro
