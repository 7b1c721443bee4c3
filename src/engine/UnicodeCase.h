#pragma once
// Case for every letter, through ICU (root locale, so no Turkish dotless i
// sneaks in): the "für alle Buchstaben" forms of gross and Upper. Stray bytes
// (byte codes) stay as they are.
#include "engine/Text.h"

namespace velkaro {

// Every letter in capitals by its full mapping: "straße" -> "STRASSE".
void UpperAllLetters(TText& base);
// The first character and every one after a space in its title case:
// "ärger über" -> "Ärger Über".
void CapitaliseWordsAllLetters(TText& base);

}  // namespace velkaro
