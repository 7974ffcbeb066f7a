#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::mascot {

enum class MascotPerformanceResolutionOutcome : std::uint8_t {
  selected,
  unchanged,
  invalidTarget,
  unsupportedTarget,
  providerError,
};

// How the personality composer turned a request into a concrete performance.
struct MascotPerformanceComposition {
  std::string resolutionId;
  std::string requestedInput;  // the input name the request asked for
  std::string providerAppId;   // the app that chose the performance
  std::optional<std::string> selectionId;
  MascotPerformanceResolutionOutcome outcome = MascotPerformanceResolutionOutcome::selected;
  bool operator==(const MascotPerformanceComposition&) const = default;
};

}  // namespace tovix::mascot
