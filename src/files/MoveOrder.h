#pragma once
// The order in which a batch makes its moves so that a row never fails only
// because another row of the same batch still holds its target: a row whose
// target is the source of a row that moves away goes after that row (b->c
// before a->b), and rows that hold each other's targets round a cycle
// (a->b, b->a) move together through a temporary name. Every other row keeps
// its place in list order, so a batch without chains runs in list order.
#include <cstddef>
#include <vector>

#include "files/ClashMarks.h"

namespace velkaro {

// One row to move. The first row of a cycle carries the cycle's length and the
// cycle's other rows follow it: each next row is the Holder of the one before,
// and the last row's Holder is the first.
struct TMoveStep {
  std::size_t Row = 0;
  std::size_t CycleSize = 0;  // 0 for a move on its own
  bool operator==(const TMoveStep&) const = default;
};

// Every row exactly once, clashing rows at their list place.
std::vector<TMoveStep> OrderMoves(const TClashAnalysis& analysis);

}  // namespace velkaro
