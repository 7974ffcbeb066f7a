#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

// Which request an ending resolved, for the interaction analytics. Only
// `source` may change after it is made.
struct InteractionResolution {
  platform::Uuid requestId;
  std::optional<std::string> toolName;
  std::string assistantDisplayName;
  platform::Date receivedAt = 0;
  std::optional<std::string> source;
  bool operator==(const InteractionResolution&) const = default;
};

}  // namespace tovix::control
