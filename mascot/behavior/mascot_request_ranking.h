#pragma once

#include <optional>
#include <vector>

#include "mascot/behavior/mascot_input_mode.h"

namespace tovix::mascot {

// The one rule that picks a winner among mascot requests (any type with a
// `mode` and a `priority`): foreground requests beat background ones; then
// the higher priority; at equal priority the higher mode; among equals the
// earlier request. A priority that is not a number never takes over from,
// nor loses to, another.
struct MascotRequestRanking {
  template <class Request>
  static std::optional<Request> winner(const std::vector<Request>& requests) {
    const Request* best = nullptr;
    bool foregroundOnly = false;
    for (const auto& request : requests) foregroundOnly = foregroundOnly || isForeground(request.mode);
    for (const auto& request : requests) {
      if (foregroundOnly && !isForeground(request.mode)) continue;
      if (best == nullptr || outranks(request, *best)) best = &request;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
  }

 private:
  template <class Request>
  static bool outranks(const Request& candidate, const Request& best) {
    if (candidate.priority != best.priority) return candidate.priority > best.priority;
    return candidate.mode > best.mode;
  }
};

}  // namespace tovix::mascot
