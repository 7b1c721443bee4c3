/*
 * Writes one batch's journal and reads it back as steps with a state each. A batch calls
 * StartPlan, Plan for each step and EndPlan, which syncs the plan before the first change; then
 * Done, Skip, CutFrom and Extra report on the steps, and Finish closes the record. ParseJournal
 * replays the lines in file order and refuses the whole journal at the first complete line it
 * cannot read. TJournalAppender later adds undo and redo lines that use the same step indexes.
 */
#include "files/UndoJournal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/UndoHistory.h"
#include "platform/Path.h"
#include "platform/ReadFile.h"
#include "platform/WriteAll.h"

namespace velkaro {

namespace {

// The first line names the format, the second the folder, the third whether
// identities prove where a file is. Then the plan, one step per line, closed
// by "plan"; after it the batch's "done N", "skip N", "cut N", extra steps and
// "end", and the undos' and redos' "undone N" and "redone N". Paths are
// relative to the folder (one name, or a subfolder and a name) and written as
// bytes, with anything that could break a line or a field as %XX.
constexpr std::string_view kHeader = "velkaro-undo 3";

bool NeedsEscape(unsigned char c) { return c <= ' ' || c == '%' || c == 0x7f; }

// Copies untouched stretches in one go: run is where the stretch not yet copied begins. "a b%"
// becomes "a%20b%25"; bytes above 0x7f, as in UTF-8 names, stay as they are.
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two digits must follow the percent sign: in "ab%2" i is 2 and i + 2 equals the size 4, so
    // the text is refused instead of read past its end.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += char(high * 16 + low);
    i += 2;
  }
  return out;
}

void AppendNumber(std::string& out, unsigned long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendIdentity(std::string& out, const TFileIdentity& identity) {
  out += ' ';
  AppendNumber(out, identity.Device);
  out += ':';
  AppendNumber(out, identity.Inode);
}

// Paths of a batch are the folder followed by its own part.
void AppendPath(std::string& out, std::string_view path, std::string_view folder) {
  out += ' ';
  AppendEscaped(out, path.starts_with(folder) ? path.substr(folder.size()) : path);
}

// The order and count of fields must match ParseStep. A move reads like "m a.txt b.txt 2049:77",
// an exchange ends with a second identity, and a folder has just its letter and path.
template <class Step>
void AppendStep(std::string& out, const Step& step, std::string_view folder) {
  out += char(step.Kind);
  if (step.Kind != TJournalStep::Folder) AppendPath(out, step.From, folder);
  AppendPath(out, step.To, folder);
  if (step.Kind != TJournalStep::Folder) AppendIdentity(out, step.File);
  if (step.Kind == TJournalStep::Exchange) AppendIdentity(out, step.Other);
  out += '\n';
}

// Splitting at single spaces works because AppendEscaped leaves none inside a path. Two spaces in
// a row yield an empty field, which spoils the count or the parse of the step. The views point
// into the line's bytes and must not outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t cut = line.find(' ');
    fields.push_back(line.substr(0, cut));
    if (cut == std::string_view::npos) break;
    line.remove_prefix(cut + 1);
  }
  return fields;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseIdentity(std::string_view text, TFileIdentity& identity) {
  const std::size_t colon = text.find(':');
  return colon != std::string_view::npos && ParseNumber(text.substr(0, colon), identity.Device) &&
         ParseNumber(text.substr(colon + 1), identity.Inode);
}

// One name, or one subfolder and a name, that stays in the folder: the only
// places a batch moves files to or makes folders at.
bool ConfinedPart(std::string_view part) {
  if (part.empty() || HoldsNul(part)) return false;
  const std::size_t slash = part.find('/');
  const std::string_view first = part.substr(0, slash);
  if (first.empty() || first == "." || first == "..") return false;
  if (slash == std::string_view::npos) return true;
  const std::string_view second = part.substr(slash + 1);
  // A second slash is refused, which limits the depth to one subfolder: "sub/a" passes, while
  // "sub/x/a", "../a" and "/a" do not.
  return !second.empty() && second != "." && second != ".." && second.find('/') == std::string_view::npos;
}

std::optional<std::string> ParsePath(std::string_view field, const std::string& folder) {
  auto part = Unescape(field);
  // Checked after unescaping, so that "%2E%2E/a" is seen as "../a" and refused.
  if (!part || !ConfinedPart(*part)) return std::nullopt;
  return folder + *part;
}

// "m FROM TO ID", "x FIRST SECOND ID ID" or "d PATH".
std::optional<TJournalStep> ParseStep(std::string_view line, const std::string& folder) {
  const std::vector<std::string_view> f = Fields(line);
  if (f.empty() || f[0].size() != 1) return std::nullopt;
  TJournalStep step;
  step.Kind = TJournalStep::TKind(f[0][0]);
  // The letter was cast without a check; an unknown one gives 0 fields here and is refused below.
  const std::size_t fields = step.Kind == TJournalStep::Move ? 4 : step.Kind == TJournalStep::Exchange ? 5
                             : step.Kind == TJournalStep::Folder ? 2 : 0;
  if (fields == 0 || f.size() != fields) return std::nullopt;
  if (step.Kind == TJournalStep::Folder) {
    auto to = ParsePath(f[1], folder);
    if (!to || to->substr(folder.size()).find('/') != std::string::npos) return std::nullopt;
    step.To = std::move(*to);
    return step;
  }
  auto from = ParsePath(f[1], folder), to = ParsePath(f[2], folder);
  if (!from || !to || !ParseIdentity(f[3], step.File)) return std::nullopt;
  if (step.Kind == TJournalStep::Exchange && !ParseIdentity(f[4], step.Other)) return std::nullopt;
  step.From = std::move(*from);
  step.To = std::move(*to);
  return step;
}

// "done N" and the like: the step's index, which must name a planned step.
bool ParseIndexed(std::string_view line, std::string_view word, std::size_t planned, std::size_t& index) {
  if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') return false;
  // The index is used on States directly, so one at or past the given limit fails here; the line
  // then matches nothing else and the journal is refused.
  return ParseNumber(line.substr(word.size() + 1), index) && index < planned;
}

TJournalRead Refused(std::size_t line, std::string reason) { return {std::nullopt, TJournalProblem{line, std::move(reason)}}; }

std::string IndexLine(std::string_view word, std::size_t index) {
  std::string line(word);
  line += ' ';
  AppendNumber(line, index);
  line += '\n';
  return line;
}

}  // namespace

TJournalRead ParseJournal(std::string_view bytes, const std::string& folder) {
  TJournalContent content;
  content.Folder = folder;
  std::size_t lineNumber = 0, planned = 0;
  bool planClosed = false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // A last line without its end was cut off while it was written: before
    // "plan" the batch never started; after it, the line is lost with the
    // process that wrote it, and what it would say the disk says.
    if (end == std::string_view::npos) break;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++lineNumber;
    std::size_t index = 0;
    if (lineNumber == 1) {
      if (line != kHeader) return Refused(lineNumber, "unbekanntes Format");
    } else if (lineNumber == 2) {
      const auto named = line.starts_with("folder ") ? Unescape(line.substr(7)) : std::nullopt;
      if (!named) return Refused(lineNumber, "kein Verzeichnis");
      if (*named != folder) return Refused(lineNumber, "gehört zu einem anderen Verzeichnis");
    } else if (lineNumber == 3) {
      if (line != "inodes 1" && line != "inodes 0") return Refused(lineNumber, "unlesbar");
      content.StableInodes = line == "inodes 1";
    } else if (!planClosed) {
      if (line == "plan") {
        planClosed = true;
        // Fixed when the plan closes. Extras are appended behind it, so "done", "skip" and "cut"
        // can change planned steps only, while "undone" and "redone" reach the extras too.
        planned = content.Steps.size();
      } else if (auto step = ParseStep(line, folder)) {
        content.Steps.push_back(std::move(*step));
        content.States.push_back(TStepState::Pending);
      } else {
        return Refused(lineNumber, "unlesbar");
      }
    } else if (line == "end") {
      // Silence means success once the batch has ended: where no "done" lines are written, a
      // planned step without "skip" or "cut" becomes done only here. Without "end" it stays
      // Pending.
      content.Finished = true;
      for (TStepState& state : content.States)
        if (state == TStepState::Pending) state = TStepState::Done;
    } else if (ParseIndexed(line, "done", planned, index) ||
               ParseIndexed(line, "redone", content.Steps.size(), index)) {
      content.States[index] = TStepState::Done;
    } else if (ParseIndexed(line, "skip", planned, index)) {
      content.States[index] = TStepState::Skipped;
    } else if (ParseIndexed(line, "cut", planned + 1, index)) {
      // The index may equal the number planned, which cuts nothing. With 5 planned, "cut 3" skips
      // steps 3 and 4 if still pending, and "end" then turns 0 to 2 into done unless they were
      // skipped.
      for (std::size_t i = index; i < planned; ++i)
        if (content.States[i] == TStepState::Pending) content.States[i] = TStepState::Skipped;
    } else if (ParseIndexed(line, "undone", content.Steps.size(), index)) {
      content.States[index] = TStepState::Undone;
    } else if (auto step = ParseStep(line, folder); step && !content.Finished) {
      // An extra tells of a change already made, so it starts as Done. After "end" it is refused,
      // since the batch has closed its record.
      content.Steps.push_back(std::move(*step));
      content.States.push_back(TStepState::Done);
    } else {
      return Refused(lineNumber, "unlesbar");
    }
  }
  if (!planClosed) return {};
  return {std::move(content), std::nullopt};
}

TJournalRead ReadJournalFile(const std::string& path, const std::string& folder) {
  std::string bytes;
  const TReadStatus status = ReadRegularFile(path, bytes, kMaxJournalBytes, /*followLinks=*/false);
  switch (status.Result) {
    case TReadResult::Ok: return ParseJournal(bytes, folder);
    case TReadResult::Missing: return {};
    case TReadResult::TooLarge: return Refused(0, "zu groß");
    default: return Refused(0, "kann nicht gelesen werden");
  }
}

std::optional<std::string> JournalFolder(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Only this first stretch is searched. A folder line that does not end within 8192 bytes gives
  // nothing, and Prune then does not treat that history's folder as gone.
  char buffer[8192];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  const std::string_view text(buffer, std::size_t(n));
  const std::size_t start = text.find("\nfolder ");
  // Stays npos when no folder line was found, so one test below covers both a missing and an
  // unended line.
  const std::size_t end = start == std::string_view::npos ? start : text.find('\n', start + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Unescape(text.substr(start + 8, end - start - 8));
}

std::string JournalProblemText(const std::string& path, const TJournalProblem& problem) {
  std::string text = "Das Protokoll " + path + " ist beschädigt";
  if (problem.Line > 0) text += " (Zeile " + std::to_string(problem.Line) + ")";
  return text + ": " + problem.Reason + "; es wird nichts zurückgenommen";
}

TUndoJournal::TUndoJournal(std::string journalFolder, std::string folder)
    : journalFolder_(std::move(journalFolder)), folder_(IncludeTrailingDelimiter(std::move(folder))) {}

// Without Finish no "end" is written, so a reader finds the steps not reported on as Pending.
TUndoJournal::~TUndoJournal() {
  if (fd_ >= 0) ::close(fd_);
}

bool TUndoJournal::Begin(const std::vector<TJournalStep>& planned) {
  std::vector<TJournalStepView> views;
  views.reserve(planned.size());
  for (const TJournalStep& step : planned) views.push_back({step.Kind, step.From, step.To, step.File, step.Other});
  return BeginPlan(views);
}

bool TUndoJournal::BeginPlan(std::span<const TJournalStepView> planned) {
  if (!StartPlan()) return false;
  for (const TJournalStepView& step : planned) Plan(step);
  return EndPlan();
}

// The plan's text is written in pieces: a large plan's would be as large again
// as the plan. Until its last line is on disk the journal says nothing was done.
constexpr std::size_t kPlanPiece = std::size_t(1) << 20;

bool TUndoJournal::StartPlan() {
  stable_ = TraitsOf(folder_).StableInodes;
  fd_ = CreateHistoryJournal(journalFolder_, folder_);
  if (fd_ < 0) return false;
  happened_.clear();
  extras_ = false;
  planWritten_ = true;
  planText_.clear();
  planText_.reserve(kPlanPiece + kPlanPiece / 4);
  planText_ += kHeader;
  planText_ += "\nfolder ";
  AppendEscaped(planText_, folder_);
  planText_ += stable_ ? "\ninodes 1\n" : "\ninodes 0\n";
  return true;
}

void TUndoJournal::Plan(const TJournalStepView& step) {
  if (fd_ < 0) return;
  // Each step counts as happened until Skip or CutFrom says otherwise; Finish judges by this
  // whether to keep the journal.
  happened_.push_back(true);
  AppendStep(planText_, step, folder_);
  if (planText_.size() >= kPlanPiece) {
    // After one failed write no further piece is written, and EndPlan turns the failure into
    // false.
    planWritten_ = planWritten_ && WriteAll(fd_, planText_) == 0;
    planText_.clear();
  }
}

bool TUndoJournal::EndPlan() {
  if (fd_ < 0) return false;
  planText_ += "plan\n";
  // The "plan" line goes last and the sync follows it, so files may be changed only after this
  // succeeds. A journal cut off earlier lacks that line and reads as a batch that made no change.
  const bool written = planWritten_ && WriteAll(fd_, planText_) == 0 && ::fsync(fd_) == 0;
  std::string().swap(planText_);
  if (!written) {
    ::close(fd_);
    fd_ = -1;
    DropNewestJournal(journalFolder_, folder_);
    return false;
  }
  return true;
}

void TUndoJournal::Done(std::size_t index) {
  // Written straight to the file and not through tail_, since a killed process loses what it holds
  // in memory.
  if (WantsProgress()) WriteAll(fd_, IndexLine("done", index));
}

void TUndoJournal::Skip(std::size_t index) {
  // Held in memory until Finish. If the batch is killed before that, the line is lost and the step
  // is not read as skipped.
  tail_ += IndexLine("skip", index);
  if (index < happened_.size()) happened_[index] = false;
}

void TUndoJournal::CutFrom(std::size_t index) {
  tail_ += IndexLine("cut", index);
  for (std::size_t i = index; i < happened_.size(); ++i) happened_[i] = false;
}

void TUndoJournal::Extra(const TJournalStep& step) {
  AppendStep(tail_, step, folder_);
  extras_ = true;
}

bool TUndoJournal::Finish() {
  if (fd_ < 0) return false;
  tail_ += "end\n";
  const bool written = WriteAll(fd_, tail_) == 0 && ::fsync(fd_) == 0;
  ::close(fd_);
  fd_ = -1;
  // The lines are written first either way; if every planned step was skipped or cut and no extra
  // came, the journal is removed again. The result still speaks of the write alone.
  if (!extras_ && std::find(happened_.begin(), happened_.end(), true) == happened_.end()) {
    DropNewestJournal(journalFolder_, folder_);  // nothing to take back
  }
  return written;
}

// There is no O_CREAT: a journal that is gone stays gone, Open() is false and the lines are
// dropped. O_APPEND puts each line behind what is there, so the reader meets it last.
TJournalAppender::TJournalAppender(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC)) {}

TJournalAppender::~TJournalAppender() {
  // One sync serves all the lines: a killed process loses none already written, while a power
  // failure before this may.
  if (fd_ >= 0) {
    ::fsync(fd_);
    ::close(fd_);
  }
}

void TJournalAppender::line(std::string_view text) {
  if (fd_ >= 0) WriteAll(fd_, text);
}

// The index counts the planned steps first and then the extras, as in TJournalContent::Steps.
void TJournalAppender::Undone(std::size_t index) { line(IndexLine("undone", index)); }

void TJournalAppender::Redone(std::size_t index) { line(IndexLine("redone", index)); }

}  // namespace velkaro
