#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/enum_names.h"

namespace tovix::mascot {

enum class MascotPerformanceResolutionOutcome : std::uint8_t {
  selected,
  unchanged,
  invalidTarget,
  unsupportedTarget,
  providerError,
};

inline constexpr auto kMascotPerformanceResolutionOutcomeNames =
    platform::enumNames<MascotPerformanceResolutionOutcome>({
        {MascotPerformanceResolutionOutcome::selected, "selected"},
        {MascotPerformanceResolutionOutcome::unchanged, "unchanged"},
        {MascotPerformanceResolutionOutcome::invalidTarget, "invalid_target"},
        {MascotPerformanceResolutionOutcome::unsupportedTarget, "unsupported_target"},
        {MascotPerformanceResolutionOutcome::providerError, "provider_error"},
    });

// "selected", "unchanged", "invalid_target", "unsupported_target", "provider_error".
constexpr std::string_view rawValue(MascotPerformanceResolutionOutcome outcome) {
  return kMascotPerformanceResolutionOutcomeNames.name(outcome);
}

constexpr std::optional<MascotPerformanceResolutionOutcome> mascotPerformanceResolutionOutcomeFromRawValue(
    std::string_view text) {
  return kMascotPerformanceResolutionOutcomeNames.parse(text);
}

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
