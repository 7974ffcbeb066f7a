#pragma once

#include <optional>
#include <string>

#include "mascot/behavior/mascot_input_lifetime.h"
#include "mascot/behavior/mascot_runtime_snapshot.h"

namespace tovix::mascot {

// The question put to a personality: how should the mascot perform this?
struct MascotPerformanceRequest {
  std::string requestedInput;  // "behavior::rest" when nothing is requested
  std::optional<std::string> requestId;
  std::optional<std::string> appId;
  MascotRuntimeSnapshot mascot;

  bool operator==(const MascotPerformanceRequest&) const = default;
};

// A personality's answer.
struct MascotPerformanceDecision {
  std::string input;  // "behavior::<name>" or "action::<name>"
  std::optional<std::string> selectionId;
  std::optional<MascotInputLifetime> lifetime;
  // How long the choice holds before the composer asks again.
  std::optional<double> durationSeconds;

  bool operator==(const MascotPerformanceDecision&) const = default;
};

// An app that chooses how the mascot performs what is asked of it.
class MascotPersonalityProviding {
 public:
  virtual ~MascotPersonalityProviding() = default;
  virtual std::string appId() const = 0;
  // Nothing: perform the request as asked. Throws on failure.
  virtual std::optional<MascotPerformanceDecision> resolveMascotPerformance(
      const MascotPerformanceRequest& request) = 0;
};

}  // namespace tovix::mascot
