#include "engine/Transliterator.h"

#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Text.h"

namespace velkaro {

namespace {

// Composed and decomposed forms alike; "Ä" stays "Ae" even in "ÄRGER", as
// the words are spelled out, not shouted.
constexpr char16_t kUmlautRules[] =
    u"ä > ae; ö > oe; ü > ue; Ä > Ae; Ö > Oe; Ü > Ue; ß > ss;"
    u"a \u0308 > ae; o \u0308 > oe; u \u0308 > ue; A \u0308 > Ae; O \u0308 > Oe; U \u0308 > Ue;";
constexpr char16_t kLatinId[] = u"Any-Latin; Latin-ASCII";

bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (const char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

void AppendUtf16(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
  }
}

}  // namespace

struct TTransliterator::TIcu {
  UTransliterator* trans = nullptr;
  std::u16string buffer;
  std::string out;  // the last name made, kept to reuse its storage
  // What each piece became: a folder's names repeat their words, and ICU
  // takes microseconds for a piece that a lookup answers in nanoseconds.
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, THash, std::equal_to<>> done;
  ~TIcu() { utrans_close(trans); }

  void transliterate(std::string_view piece, std::string& out);
};

void TTransliterator::TIcu::transliterate(std::string_view piece, std::string& out) {
  const TText text = Decode(piece);
  std::u16string& run = buffer;
  // Between stray bytes, each run of characters goes through ICU as UTF-16.
  for (std::size_t i = 0; i < text.size();) {
    if (IsByteCode(text[i])) {
      out.push_back(static_cast<char>(text[i] - kByteCodeFirst + 0x80));
      ++i;
      continue;
    }
    run.clear();
    const std::size_t runStart = i;
    for (; i < text.size() && !IsByteCode(text[i]); ++i) AppendUtf16(text[i], run);
    const int32_t length = static_cast<int32_t>(run.size());
    for (int32_t capacity = 4 * length + 16;; capacity *= 2) {
      std::u16string work = run;
      work.resize(static_cast<std::size_t>(capacity));
      int32_t workLength = length, limit = length;
      UErrorCode status = U_ZERO_ERROR;
      utrans_transUChars(trans, work.data(), &workLength, capacity, 0, &limit, &status);
      if (status == U_BUFFER_OVERFLOW_ERROR) continue;
      if (U_FAILURE(status)) {  // the run stays as it was
        AppendEncoded(text.substr(runStart, i - runStart), out);
        break;
      }
      int32_t bytes = 0;
      status = U_ZERO_ERROR;
      u_strToUTF8(nullptr, 0, &bytes, work.data(), limit, &status);
      const std::size_t at = out.size();
      out.resize(at + static_cast<std::size_t>(bytes));
      status = U_ZERO_ERROR;
      u_strToUTF8(out.data() + at, bytes, nullptr, work.data(), limit, &status);
      break;
    }
  }
}

// Bounds the memory of the pieces seen; a run over a million different
// words starts afresh now and then.
constexpr std::size_t kMaxPiecesKept = 1 << 16;

TTransliterator::TTransliterator(TTransliteration kind) : kind_(kind) {}
TTransliterator::~TTransliterator() = default;
TTransliterator::TTransliterator(TTransliterator&&) noexcept = default;
TTransliterator& TTransliterator::operator=(TTransliterator&&) noexcept = default;

void TTransliterator::Apply(std::string& name) const {
  if (IsAscii(name)) return;
  if (!icu_) {
    auto icu = std::make_unique<TIcu>();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    if (kind_ == TTransliteration::SpellOutUmlauts) {
      icu->trans = utrans_openU(u"velkaro-umlauts", -1, UTRANS_FORWARD, kUmlautRules, -1, &parseError, &status);
    } else {
      icu->trans = utrans_openU(kLatinId, -1, UTRANS_FORWARD, nullptr, 0, &parseError, &status);
    }
    // Both are fixed here and part of every ICU build: failing means ICU's data is missing.
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU transliterator: ") + u_errorName(status));
    icu_ = std::move(icu);
  }
  // ASCII stays as it is; each run of other bytes goes through ICU with the
  // ASCII character before it, which a combining mark belongs to ("u" + U+0308).
  std::string& out = icu_->out;
  out.clear();
  const auto isAscii = [&](std::size_t at) { return static_cast<unsigned char>(name[at]) < 0x80; };
  for (std::size_t i = 0; i < name.size();) {
    std::size_t end = i;
    while (end < name.size() && isAscii(end)) ++end;
    // The last ASCII character goes with the run after it.
    const std::size_t asciiEnd = end < name.size() && end > i ? end - 1 : end;
    out.append(name, i, asciiEnd - i);
    if (end == name.size()) break;
    const std::size_t begin = asciiEnd;
    while (end < name.size() && !isAscii(end)) ++end;
    const std::string_view piece = std::string_view(name).substr(begin, end - begin);
    auto found = icu_->done.find(piece);
    if (found == icu_->done.end()) {
      if (icu_->done.size() >= kMaxPiecesKept) icu_->done.clear();
      std::string result;
      icu_->transliterate(piece, result);
      found = icu_->done.emplace(std::string(piece), std::move(result)).first;
    }
    out += found->second;
    i = end;
  }
  name.swap(out);
}

}  // namespace velkaro
