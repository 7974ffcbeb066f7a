#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "control/interactions/permission_suggestion.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

// The user's answer to an open interaction.
struct InteractionResolutionKind {
  // Allow or deny; `isExpired` marks a decision taken because the request
  // ran out of time.
  struct Decision {
    PermissionDecision decision = PermissionDecision::deny;
    bool isExpired = false;
  };
  // Question text to answer text.
  struct Answers {
    std::map<std::string, std::string> answers;
  };
  // What the agent should change in its plan.
  struct Feedback {
    std::string text;
  };
  // Allow, with the permission rules the user picked, in the order picked.
  struct Permissions {
    std::vector<PermissionSuggestion> suggestions;
  };

  std::variant<Decision, Answers, Feedback, Permissions> value;

  static InteractionResolutionKind decision(PermissionDecision decision, bool isExpired = false) {
    return {Decision{decision, isExpired}};
  }
  static InteractionResolutionKind answers(std::map<std::string, std::string> answers) {
    return {Answers{std::move(answers)}};
  }
  static InteractionResolutionKind feedback(std::string text) { return {Feedback{std::move(text)}}; }
  static InteractionResolutionKind permissions(std::vector<PermissionSuggestion> suggestions) {
    return {Permissions{std::move(suggestions)}};
  }
};

}  // namespace tovix::control
