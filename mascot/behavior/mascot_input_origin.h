#pragma once

#include <optional>
#include <string>

namespace tovix::mascot {

// Where an input delivered to the player came from: the request that asked for
// it and, when the personality composer chose the performance, how it did.
struct MascotInputOrigin {
  std::string requestId;
  std::optional<std::string> appId;
  std::optional<std::string> inputSource;
  std::optional<std::string> resolutionId;
  std::optional<std::string> requestedInput;
  std::optional<std::string> deliveredInput;
  std::optional<std::string> personalityAppId;
  std::optional<std::string> personalityOutcome;
  std::optional<std::string> personalitySelectionId;

  bool operator==(const MascotInputOrigin&) const = default;
};

}  // namespace tovix::mascot
