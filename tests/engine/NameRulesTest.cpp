#include "engine/NameRules.h"

#include <gtest/gtest.h>

#include <random>

namespace velkaro {
namespace {

// The two rules that are computed in one pass, against the rule as written:
// KillChar removes one character after the other and trims after each; ER and
// DU replace pair after pair.
void RemoveStepByStep(TText& base, const TText& chars) {
  for (const char32_t c : chars) {
    for (size_t i = 0; i < base.size();) {
      if (base[i] == c)
        base.erase(i, 1);
      else
        ++i;
    }
    Trim(base);
  }
}

void ReplaceStepByStep(TText& base, const TText& from, const TText& to) {
  for (size_t j = 0; j < from.size(); ++j)
    for (char32_t& c : base)
      if (c == from[j]) c = to[j];
}

TText RandomText(std::mt19937& random, size_t maxLength) {
  static const TText alphabet = {U'a', U'b', U'c', U' ', U'\t', U'.', 0xE4, 0xC4, 0x20AC, 0x1D11E, 0xDCFF};
  TText t(random() % (maxLength + 1), U'a');
  for (char32_t& c : t) c = alphabet[random() % alphabet.size()];
  return t;
}

TEST(NameRules, OnePassRulesMatchTheRulesTakenStepByStep) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    const TText base = RandomText(random, 12);
    const TText kill = RandomText(random, 5);
    TText fast = base, slow = base;
    RemoveChars(fast, TCharSet(kill));
    if (!kill.empty() && !base.empty()) RemoveStepByStep(slow, kill);
    ASSERT_EQ(fast, slow) << round;

    const TText from = RandomText(random, 6);
    TText to = RandomText(random, 6);
    if (random() % 4) to.resize(from.size(), U'b');
    fast = slow = base;
    ReplaceChars(fast, TCharMap(from, to));
    if (!from.empty() && from.size() == to.size()) ReplaceStepByStep(slow, from, to);
    ASSERT_EQ(fast, slow) << round;
  }
}

}  // namespace
}  // namespace velkaro
