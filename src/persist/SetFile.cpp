#include "persist/SetFile.h"

#include <limits>

#include "engine/EntryText.h"
#include "persist/PersistError.h"
#include "persist/SetFileBlock.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/ReadFile.h"

namespace velkaro {

namespace {

void appendInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Reads the fields off the front of the content; every shortfall is the one
// read error.
class TFieldReader {
 public:
  explicit TFieldReader(std::string_view content) : rest_(content) {}

  int32_t int32() {
    need(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(rest_[i])) << (8 * i);
    rest_.remove_prefix(4);
    return static_cast<int32_t>(u);
  }
  // Only the low half counts; the upper two bytes play no part.
  int16_t number() { return static_cast<int16_t>(static_cast<uint16_t>(int32() & 0xFFFF)); }
  // The length is checked against what is left before anything is allocated.
  std::string text() {
    const int32_t length = int32();
    if (length < 0) fail();
    need(static_cast<size_t>(length));
    const std::string_view bytes = rest_.substr(0, static_cast<size_t>(length));
    rest_.remove_prefix(bytes.size());
    return Utf8OrCp1252(UpToNul(bytes));
  }
  bool flag() {
    need(1);
    const bool set = rest_.front() == 1;
    rest_.remove_prefix(1);
    return set;
  }
  std::string_view rest() const { return rest_; }

 private:
  void need(size_t n) const {
    if (rest_.size() < n) fail();
  }
  [[noreturn]] static void fail() { throw EPersistError(kStreamRead); }
  std::string_view rest_;
};

// The whole file. Anything but a regular file (a folder, a FIFO that would
// block, a device that never ends) fails like a file that cannot be opened,
// one beyond the bound says so; a read that breaks off is the read error.
std::string readWholeFile(const std::string& path) {
  std::string content;
  switch (ReadRegularFile(path, content, kMaxSetFileBytes).Result) {
    case TReadResult::Ok: return content;
    case TReadResult::ReadFailed: throw EPersistError(kStreamRead);
    case TReadResult::TooLarge: throw EPersistError(FormatPersistText(kTooLarge, path));
    case TReadResult::Missing:
    case TReadResult::CannotOpen: break;
  }
  throw EPersistError(FormatPersistText(kCannotOpen, path));
}

}  // namespace

void TRenameSetTarget::Reset() {
  ResetSet(set_);
  if (more_) *more_ = {};
}

void TRenameSetTarget::AssignMoreRules(const TMoreRules& rules) {
  if (more_) *more_ = rules;
}

void TRenameSetTarget::AssignNumber(TSetField field, int16_t value) {
  const TSetFieldInfo& f = SetFieldInfo(field);
  set_.*f.Number = ClampToRange(value, f.Range);
}

void TRenameSetTarget::AssignText(TSetField field, const std::string& value) {
  set_.*SetFieldInfo(field).Text = value;
}

void TRenameSetTarget::AssignFlag(TSetField field, bool value) { set_.*SetFieldInfo(field).Flag = value; }

// The file holds a stored field in 4 bytes (a number), 4 + n bytes (a text of
// n bytes) or 1 byte (a flag), in the order of kSetFields.
std::string EncodeSet(const TRenameSet& set, const TMoreRules& more) {
  size_t size = 0;
  for (const TSetFieldInfo& f : kSetFields) {
    if (f.Stored) size += f.Kind == TFieldKind::Flag ? 1 : f.Kind == TFieldKind::Number ? 4 : 4 + (set.*f.Text).size();  // at most
  }
  std::string out;
  out.reserve(size);
  for (const TSetFieldInfo& f : kSetFields) {
    if (!f.Stored) continue;
    switch (f.Kind) {
      case TFieldKind::Number: appendInt32(out, set.*f.Number); break;
      case TFieldKind::Text: {
        // Byte-compatible with the Windows program wherever the text allows.
        const std::string text = Cp1252OrUtf8(set.*f.Text);
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
          throw EPersistError(kStreamWrite);
        appendInt32(out, static_cast<int32_t>(text.size()));
        out += text;
        break;
      }
      case TFieldKind::Flag: out.push_back(set.*f.Flag ? 1 : 0); break;
    }
  }
  out += EncodeMoreRulesBlock(more);
  return out;
}

void DecodeSet(std::string_view content, ISetTarget& target) {
  TFieldReader reader(content);
  for (const TSetFieldInfo& f : kSetFields) {
    if (!f.Stored) continue;
    switch (f.Kind) {
      case TFieldKind::Number: target.AssignNumber(f.Field, reader.number()); break;
      case TFieldKind::Text: target.AssignText(f.Field, reader.text()); break;
      case TFieldKind::Flag: target.AssignFlag(f.Field, reader.flag()); break;
    }
  }
  if (const std::optional<TMoreRules> more = DecodeMoreRulesBlock(reader.rest())) target.AssignMoreRules(*more);
}

void SaveSet(const std::string& path, const TRenameSet& set, const TMoreRules& more) {
  const std::string content = EncodeSet(set, more);
  switch (WriteFileAtomically(path, content).Result) {
    case TAtomicWriteResult::Ok: return;
    case TAtomicWriteResult::WriteFailed: throw EPersistError(kStreamWrite);
    case TAtomicWriteResult::CannotCreate:
    case TAtomicWriteResult::CannotReplace: throw EPersistError(FormatPersistText(kCannotCreate, path));
  }
}

void LoadSet(const std::string& path, ISetTarget& target) {
  target.BeginLoad();
  target.Reset();
  DecodeSet(readWholeFile(path), target);
  target.FinishLoad();
}

bool LoadSetIfPresent(const std::string& path, ISetTarget& target) {
  if (NothingAt(path)) return false;
  LoadSet(path, target);
  return true;
}

}  // namespace velkaro
