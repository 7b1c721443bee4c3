#pragma once
// The Set with every rule on, as the preview benchmarks measure it, so that
// their figures speak of one and the same work.
#include "engine/RenameSet.h"

namespace velkaro::bench {

inline TRenameSet EveryRuleSet() {
  TRenameSet set;
  set.LoescheAnfang = 1;
  set.LoescheEnde = 1;
  set.KillAnfang = "_";
  set.KillEnde = "~";
  set.KillChar = "#";
  set.ER = "-.";
  set.DU = "_ ";
  set.InsertSpace = 4;
  set.Trennen = set.gross = set.Upper = set.Tauschen = set.AutoNum = set.AutoVerzeichnis = set.Umbenennen = true;
  return set;
}

}  // namespace velkaro::bench
