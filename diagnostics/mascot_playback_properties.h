#pragma once

#include <optional>
#include <string>

#include "diagnostics/analytics_properties.h"
#include "diagnostics/bounded_key_set.h"
#include "mascot/behavior/mascot_input_origin.h"
#include "mascot/behavior/mascot_requested_input.h"

namespace tovix::diagnostics {

// One animation that played or failed to, and where the input that asked for
// it came from. Absent origin details and ids add no key.
AnalyticsProperties mascotPlaybackProperties(const std::string& animationId, const std::string& animationLabel,
                                             bool isLoop, const std::optional<std::string>& edgeId,
                                             const std::optional<std::string>& nodeId,
                                             const mascot::MascotInputOrigin& origin);

// Whether a resolution delivered with `deliveryOutcome` is reported: only a
// "fallback" or an "unsupported" one, and each of those once per request (as
// far as `sent` remembers).
bool admitsPerformanceResolution(const std::string& requestId, const std::string& deliveryOutcome,
                                 BoundedKeySet& sent);

// How the request's input was resolved and delivered, and what the
// personality composer made of it.
AnalyticsProperties mascotPerformanceResolutionProperties(const std::string& resolutionId,
                                                          const mascot::MascotRequestedInput& request,
                                                          const std::string& requestedInput,
                                                          const std::optional<std::string>& deliveredInput,
                                                          const std::string& deliveryOutcome);

}  // namespace tovix::diagnostics
