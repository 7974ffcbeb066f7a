#include "control/interactions/permission_decision.h"

namespace tovix::control {

std::optional<PermissionDecision> permissionDecisionFromText(std::string_view text) {
  for (const auto decision : {PermissionDecision::allow, PermissionDecision::deny}) {
    if (text == decisionText(decision)) return decision;
  }
  return std::nullopt;
}

}  // namespace tovix::control
