/*
 * Turns the rules beside the Set into one run of length-prefixed records and back. Encoding builds
 * a row's payload in full first, because its length goes out ahead of it. Decoding walks the block
 * with one reader and opens a second over each record's bytes, so a field cannot run into the next
 * record.
 */
#include "persist/SetFileBlock.h"

#include <limits>

#include "engine/EntryText.h"
#include "persist/PersistError.h"
#include "platform/Cp1252.h"

namespace velkaro {

namespace {

enum TRecordKind : int32_t { kSwitches = 1, kRow = 2 };

void appendInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  // Low byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void appendText(std::string& out, const std::string& text) {
  // A quarter of the int32 range, because a row's payload is two texts plus 10 bytes and its
  // length must still fit the cast in appendRecord.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4))
    throw EPersistError(kStreamWrite);
  appendInt32(out, static_cast<int32_t>(text.size()));
  out += text;
}

void appendRecord(std::string& out, TRecordKind kind, const std::string& payload) {
  appendInt32(out, kind);
  appendInt32(out, static_cast<int32_t>(payload.size()));
  out += payload;
}

// Reads off the front of a span of the block; every shortfall is the read error.
class TBlockReader {
 public:
  explicit TBlockReader(std::string_view bytes) : rest_(bytes) {}

  int32_t int32() {
    const std::string_view b = take(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << (8 * i);
    return static_cast<int32_t>(u);
  }
  // A length, checked against what is left before anything is taken.
  std::string_view lengthPrefixed() {
    const int32_t length = int32();
    if (length < 0) fail();
    return take(static_cast<std::size_t>(length));
  }
  // The stated length is consumed even when a NUL ends the text sooner, so the next field starts
  // in the right place.
  std::string text() { return Utf8OrCp1252(UpToNul(lengthPrefixed())); }
  bool flag() { return take(1).front() == 1; }

  std::string_view take(std::size_t n) {
    if (rest_.size() < n) fail();
    const std::string_view front = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return front;
  }

 private:
  [[noreturn]] static void fail() { throw EPersistError(kStreamRead); }
  std::string_view rest_;
};

}  // namespace

std::string EncodeMoreRulesBlock(const TMoreRules& more) {
  if (!more.AnyOn()) return {};
  std::string block(kMoreRulesTag);
  appendInt32(block, kMoreRulesVersion);
  // One record for the switches plus one per row: two rows give 3.
  appendInt32(block, static_cast<int32_t>(1 + more.Rows.size()));
  const std::string switches{static_cast<char>(more.SpellOutUmlauts), static_cast<char>(more.Latin),
                             static_cast<char>(more.AllLetters)};
  appendRecord(block, kSwitches, switches);
  for (const TReplaceRow& row : more.Rows) {
    std::string payload;
    appendText(payload, row.Find);
    appendText(payload, row.Replace);
    payload.push_back(static_cast<char>(row.Regular));
    payload.push_back(static_cast<char>(row.MatchCase));
    appendRecord(block, kRow, payload);
  }
  return block;
}

std::optional<TMoreRules> DecodeMoreRulesBlock(std::string_view rest) {
  if (!rest.starts_with(kMoreRulesTag)) return std::nullopt;
  TBlockReader reader(rest.substr(kMoreRulesTag.size()));
  if (reader.int32() != kMoreRulesVersion) throw EPersistError(kStreamRead);
  const int32_t records = reader.int32();
  if (records < 0) throw EPersistError(kStreamRead);
  TMoreRules more;
  // Nothing is reserved by the count, so one larger than the block just runs into the read error.
  for (int32_t i = 0; i < records; ++i) {
    const int32_t kind = reader.int32();
    // Taking the payload here already moves reader to the next record, however little of it the
    // cases below use.
    TBlockReader record(reader.lengthPrefixed());
    switch (kind) {
      case kSwitches:
        // The order must match the bytes EncodeMoreRulesBlock writes. A repeated switches record
        // replaces the earlier values, while rows add up.
        more.SpellOutUmlauts = record.flag();
        more.Latin = record.flag();
        more.AllLetters = record.flag();
        break;
      case kRow: {
        TReplaceRow row;
        row.Find = record.text();
        row.Replace = record.text();
        row.Regular = record.flag();
        row.MatchCase = record.flag();
        more.Rows.push_back(std::move(row));
        break;
      }
      default: break;  // a later version's record
    }
  }
  return more;
}

}  // namespace velkaro
