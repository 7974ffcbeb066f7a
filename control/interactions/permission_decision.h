#pragma once

#include <optional>
#include <string_view>

#include "control/transport/response_transport.h"

namespace tovix::control {

// The decision whose text form (decisionText) is exactly `text`; nothing for
// any other text, another letter case included.
std::optional<PermissionDecision> permissionDecisionFromText(std::string_view text);

}  // namespace tovix::control
