#include "mascot/behavior/mascot_resolved_input_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mascot/behavior/mascot_request_ranking.h"

namespace tovix::mascot {

namespace {

// Sorting needs a strict weak order: a priority that is not a number sorts
// as the lowest.
double sortablePriority(double priority) {
  return std::isnan(priority) ? -std::numeric_limits<double>::infinity() : priority;
}

}  // namespace

std::optional<std::string> MascotResolvedInputFrame::evaluationInputName() const {
  if (!winner) return std::nullopt;
  return winner->name();
}

std::vector<MascotRequestedInput> MascotResolvedInputFrame::deliveredRequests(
    const std::optional<MascotRequestedInput>& winner, const std::vector<MascotRequestedInput>& requests) {
  if (!winner) return {};
  if (isForeground(winner->mode)) return {*winner};
  std::vector<MascotRequestedInput> companions;
  for (const auto& request : requests) {
    if (request.source == winner->source && request.id != winner->id) companions.push_back(request);
  }
  std::stable_sort(companions.begin(), companions.end(), [](const auto& a, const auto& b) {
    const auto priorityA = sortablePriority(a.priority);
    const auto priorityB = sortablePriority(b.priority);
    if (priorityA != priorityB) return priorityA > priorityB;
    if (a.mode != b.mode) return a.mode > b.mode;
    return a.id < b.id;
  });
  companions.insert(companions.begin(), *winner);
  return companions;
}

std::optional<MascotRequestedBehaviorInput> MascotResolvedInputFrame::groupBehavior(
    const std::vector<MascotRequestedInput>& requests) {
  if (!requests.empty()) {
    if (auto first = requests.front().requestedBehaviorInput()) return first;
  }
  std::vector<MascotRequestedBehaviorInput> behaviors;
  for (const auto& request : requests) {
    if (auto behavior = request.requestedBehaviorInput()) behaviors.push_back(std::move(*behavior));
  }
  return MascotRequestRanking::winner(behaviors);
}

}  // namespace tovix::mascot
