#pragma once

#include <optional>
#include <string>

#include "mascot/behavior/mascot_requested_input.h"

namespace tovix::mascot::testing {

// A request of `source` (also its app id) with the given target, mode and
// priority; everything else at its default.
inline MascotRequestedInput request(std::string id, std::string source, MascotInputTarget target,
                                    MascotInputMode mode = MascotInputMode::background, double priority = 0) {
  MascotRequestedInput result{.id = std::move(id), .source = source, .appId = source, .target = std::move(target)};
  result.mode = mode;
  result.priority = priority;
  return result;
}

inline MascotRequestedInput behaviorRequest(std::string id, std::string source, MascotBehaviorFamily family,
                                            MascotInputMode mode = MascotInputMode::background, double priority = 0) {
  return request(std::move(id), std::move(source), MascotInputTarget::behavior(family), mode, priority);
}

inline MascotRequestedInput actionRequest(std::string id, std::string source, std::string action,
                                          MascotInputMode mode = MascotInputMode::background, double priority = 0) {
  return request(std::move(id), std::move(source), MascotInputTarget::action(std::move(action)), mode, priority);
}

}  // namespace tovix::mascot::testing
