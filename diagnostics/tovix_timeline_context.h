#pragma once

#include <optional>
#include <string>

namespace tovix::diagnostics {

// The dotted name written under "event", such as "runtime.stopping".
struct TovixTimelineEventName {
  std::string rawValue;
  friend bool operator==(const TovixTimelineEventName&, const TovixTimelineEventName&) = default;
};

// The causal context of an event; a context without a trace id starts a new
// trace but still contributes its parent and operation ids.
struct TovixTimelineContext {
  std::optional<std::string> traceId;
  std::optional<std::string> parentEventId;
  std::optional<std::string> operationId;
  friend bool operator==(const TovixTimelineContext&, const TovixTimelineContext&) = default;
};

// The ids minted for one emitted event, returned whether or not it was written.
struct TovixTimelineEmission {
  std::string eventId;
  std::string traceId;
};

}  // namespace tovix::diagnostics
