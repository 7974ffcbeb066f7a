#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "control/interactions/interaction_request.h"
#include "platform/uuid.h"

namespace tovix::control {

// What admission sees of one open interaction.
struct ActiveInteractionSnapshot {
  platform::Uuid id;
  InteractionRequest request;
  // The tool-use id the interaction was admitted with.
  std::optional<std::string> resolvedToolUseId;
};

struct AdmitInteraction {
  std::optional<std::string> resolvedToolUseId;
  bool operator==(const AdmitInteraction&) const = default;
};
struct DuplicateInteraction {
  bool operator==(const DuplicateInteraction&) const = default;
};
using InteractionAdmissionDecision = std::variant<AdmitInteraction, DuplicateInteraction>;

namespace InteractionArbiter {

// Whether `request` is new or repeats an open interaction of its session:
// the same tool-use id (its own, else `cachedToolUseId`), or the same agent,
// tool and tool input. A request without a session is always new.
InteractionAdmissionDecision resolveAdmission(const InteractionRequest& request,
                                              const std::optional<std::string>& cachedToolUseId,
                                              const std::vector<ActiveInteractionSnapshot>& activeInteractions);

}  // namespace InteractionArbiter

}  // namespace tovix::control
