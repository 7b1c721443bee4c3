#include "files/MoveOrder.h"

namespace velkaro {

std::vector<TMoveStep> OrderMoves(const TClashAnalysis& analysis) {
  const std::size_t n = analysis.Holder.size();
  std::vector<TMoveStep> steps;
  steps.reserve(n);
  std::vector<bool> placed(n, false);
  std::vector<std::size_t> chain;
  for (std::size_t first = 0; first < n; ++first) {
    if (placed[first]) continue;
    // Follow the holders until one has moved already or holds nothing.
    chain.clear();
    for (std::size_t row = first;;) {
      chain.push_back(row);
      placed[row] = true;
      row = analysis.Holder[row];
      if (row == kNoRow || placed[row]) break;
    }
    if (chain.size() > 1 && analysis.Holder[chain.back()] == first) {
      steps.push_back({first, chain.size()});
      for (std::size_t k = 1; k < chain.size(); ++k) steps.push_back({chain[k], 0});
    } else {
      // The end of the chain frees the name the row before it needs.
      for (std::size_t k = chain.size(); k-- > 0;) steps.push_back({chain[k], 0});
    }
  }
  return steps;
}

}  // namespace velkaro
