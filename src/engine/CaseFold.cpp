// The case fold of Text.h: simple one-to-one folding, laid out by block.
#include "engine/Text.h"

namespace velkaro {
namespace {

// Blocks where capitals and small letters alternate.
inline bool EvenIsUpper(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last && c % 2 == 0; }
// The parity of capitals changes from block to block, so the caller picks the helper. A range may
// end on a small letter, which the parity test then rejects.
inline bool OddIsUpper(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last && c % 2 == 1; }

char32_t FoldLatin(char32_t c) {
  if (c < 0x100) {
    // 0xD7 is the multiplication sign; shifting it would give 0xF7, the division sign. The range
    // stops before 0xDF, the sharp s, which is already small.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0xB5) return 0x3BC;  // micro sign folds to Greek mu
    return c;
  }
  if (c == 0x178) return 0xFF;
  if (c == 0x17F) return U's';
  // 0x130 and 0x131, the dotted capital and the dotless small i, are no pair and stay as they are.
  // 0x138 has no capital here, so from 0x139 to 0x148 the capitals are odd.
  if (EvenIsUpper(c, 0x100, 0x12F) || EvenIsUpper(c, 0x132, 0x137) || EvenIsUpper(c, 0x14A, 0x177)) return c + 1;
  if (OddIsUpper(c, 0x139, 0x148) || OddIsUpper(c, 0x179, 0x17E)) return c + 1;
  // Latin Extended-B: the digraphs, then the regular pair blocks.
  if (c == 0x1C4 || c == 0x1C5) return 0x1C6;
  if (c == 0x1C7 || c == 0x1C8) return 0x1C9;
  if (c == 0x1CA || c == 0x1CB) return 0x1CC;
  if (c == 0x1F1 || c == 0x1F2) return 0x1F3;
  if (OddIsUpper(c, 0x1CD, 0x1DC)) return c + 1;
  if (EvenIsUpper(c, 0x1DE, 0x1EF) || EvenIsUpper(c, 0x1F8, 0x21F) || EvenIsUpper(c, 0x222, 0x233)) return c + 1;
  // Latin Extended Additional (Vietnamese and others).
  if (EvenIsUpper(c, 0x1E00, 0x1E95) || EvenIsUpper(c, 0x1EA0, 0x1EFF)) return c + 1;
  if (c == 0x1E9E) return 0xDF;  // capital sharp s
  return c;
}

char32_t FoldGreek(char32_t c) {
  // 0x3A2 is left out: adding 0x20 would give 0x3C2, the final sigma, which is itself folded to
  // 0x3C3 below.
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
  switch (c) {
    case 0x386: return 0x3AC;
    case 0x388: case 0x389: case 0x38A: return c + 0x25;
    case 0x38C: return 0x3CC;
    case 0x38E: case 0x38F: return c + 0x3F;
    case 0x3C2: return 0x3C3;  // final sigma
    case 0x376: return 0x377;
    case 0x37F: return 0x3F3;
    case 0x3CF: return 0x3D7;
    case 0x3D0: return 0x3B2;
    case 0x3D1: return 0x3B8;
    case 0x3D5: return 0x3C6;
    case 0x3D6: return 0x3C0;
    case 0x3F0: return 0x3BA;
    case 0x3F1: return 0x3C1;
    case 0x3F4: return 0x3B8;
    case 0x3F5: return 0x3B5;
    case 0x3F7: return 0x3F8;
    case 0x3F9: return 0x3F2;
    case 0x3FA: return 0x3FB;
    case 0x3FD: case 0x3FE: case 0x3FF: return c - 0x82;
    default: break;
  }
  if (EvenIsUpper(c, 0x370, 0x373) || EvenIsUpper(c, 0x3D8, 0x3EF)) return c + 1;
  return c;
}

char32_t FoldCyrillicArmenian(char32_t c) {
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // 0x4C0 lies apart from its small letter 0x4CF, so the pairs between them start on odd codes:
  // 0x4C1 folds to 0x4C2.
  if (c == 0x4C0) return 0x4CF;
  if (EvenIsUpper(c, 0x460, 0x481) || EvenIsUpper(c, 0x48A, 0x4BF) || EvenIsUpper(c, 0x4D0, 0x52F)) return c + 1;
  if (OddIsUpper(c, 0x4C1, 0x4CE)) return c + 1;
  if (c >= 0x531 && c <= 0x556) return c + 0x30;
  return c;
}

}  // namespace

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return IsAsciiUpper(c) ? c + 0x20 : c;
  // The tests rise by code, so reaching FoldGreek already means c is at least 0x370.
  if (c < 0x370 || (c >= 0x1E00 && c <= 0x1EFF)) return FoldLatin(c);
  if (c < 0x400) return FoldGreek(c);
  if (c < 0x590) return FoldCyrillicArmenian(c);
  if (c == 0x212A) return U'k';    // Kelvin sign
  if (c == 0x212B) return 0xE5;    // Angstrom sign
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width A-Z
  return c;
}

// One code replaces one code, so length and positions stay the same and the text can be folded in
// place.
void FoldCase(TText& text) {
  for (char32_t& c : text) c = FoldCase(c);
}

}  // namespace velkaro
