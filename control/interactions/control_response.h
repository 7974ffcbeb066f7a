#pragma once

#include <optional>
#include <string>
#include <variant>

#include "control/interactions/interaction_resolution_kind.h"
#include "platform/uuid.h"

namespace tovix::control {

// One thing the user did to one interaction (an agent's request or a plugin
// ask) from any surface that shows it.
struct ControlResponse {
  using Decision = InteractionResolutionKind::Decision;
  using Answers = InteractionResolutionKind::Answers;
  using Feedback = InteractionResolutionKind::Feedback;
  using Permissions = InteractionResolutionKind::Permissions;
  // An answer to a plugin ask: an option label, free text, or both.
  struct AskChoice {
    std::optional<std::string> choice;
    std::optional<std::string> text;
  };
  // Withdraws a plugin ask from the overlay.
  struct CancelAsk {};
  // Puts the card away without answering.
  struct DismissFromOverlay {};
  struct Collapse {};
  struct Expand {};
  using Kind = std::variant<Decision, Answers, Feedback, Permissions, AskChoice, CancelAsk, DismissFromOverlay,
                            Collapse, Expand>;

  platform::Uuid interactionId;
  Kind kind;
};

// Where the request cards send what the user did.
class ControlResponseRouting {
 public:
  virtual ~ControlResponseRouting() = default;
  virtual void route(const ControlResponse& response) = 0;
};

}  // namespace tovix::control
