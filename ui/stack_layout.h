#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "ui/alignment.h"
#include "ui/node.h"

namespace tovix::ui {

// How a stack shares its proposal among its children: what it offers each,
// what each answered, where each goes (relative to the stack) and the stack's size.
struct StackPlan {
  std::vector<ProposedSize> proposals;
  std::vector<Point> origins;
  Size size;
};

using MeasureChild = std::function<Size(std::size_t child, ProposedSize proposal)>;

// `gaps[i]` is the space between child i and child i + 1 (unused for layered stacks).
// `priorities[i]` is child i's layout priority (0 when the list is shorter):
// children of a higher priority are offered room first, less the minimum room
// of the children below them.
StackPlan planStack(Axis axis, Alignment alignment, const std::vector<double>& gaps, std::size_t count,
                    ProposedSize proposal, const MeasureChild& measure, const std::vector<double>& priorities = {});

}  // namespace tovix::ui
