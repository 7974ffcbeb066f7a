#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/claude_account_registry.h"
#include "control/interactions/active_interaction.h"
#include "control/interactions/interaction_request_style.h"
#include "control/interactions/parsed_question.h"
#include "control/interactions/permission_suggestion.h"
#include "control/notifications/notification_message.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

class PlanFileLoader;

// The compact state of one request card.
struct InteractionDisplayState {
  using RequestStyle = InteractionRequestStyle;

  platform::Uuid id;
  RequestStyle requestStyle = RequestStyle::toolApproval;
  std::string toolName;
  std::string toolInputPreview;
  bool hasTerminalFocusTarget = false;
  // What the reply channel can carry.
  bool supportsPermissionResponse = false;
  bool supportsUpdatedInput = false;
  bool supportsUpdatedPermissions = false;
  bool supportsTextInput = false;
  bool supportsNamedChoice = false;
  bool supportsOpenTerminal = false;

  bool operator==(const InteractionDisplayState&) const = default;
};

// What an expanded card shows.
struct InteractionDisplayContent {
  platform::Uuid id;
  std::vector<ParsedQuestion> questions;
  std::optional<std::string> planFileContent;
  std::string fullToolInputText;
  std::vector<PermissionSuggestion> permissionSuggestions;
  std::optional<agents::ClaudeAccountRegistry::Badge> accountBadge;
};

// One open agent request as the request cards and the list of requests show
// it.
struct ActiveInteractionDisplay {
  platform::Uuid id;
  NotificationMessage notification;
  InteractionDisplayState state;
  InteractionDisplayContent content;
  std::optional<std::string> sessionId;

  // `accountBadge` is the badge of the account that owns the request's
  // transcript, when accounts are told apart.
  static ActiveInteractionDisplay make(const NotificationMessage& row, const ActiveInteraction& interaction,
                                       const PlanFileLoader& plans,
                                       std::optional<agents::ClaudeAccountRegistry::Badge> accountBadge);
};

// One question that an app or plugin asks.
struct AskInteractionDisplay {
  platform::Uuid id;
  NotificationMessage notification;
  InteractionDisplayState state;
  InteractionDisplayContent content;

  // Shown as a question card: the title previews it, the body (else the
  // title) is its full text.
  static AskInteractionDisplay make(const platform::Uuid& id, const NotificationMessage& message,
                                    const std::string& title, const std::optional<std::string>& body,
                                    ParsedQuestion question, const ResponseCapabilities& capabilities);
};

// What answering an app's or plugin's question needs.
struct AskInteractionExecution {
  platform::Uuid id;
  std::shared_ptr<ResponseTransport> transport;
  std::vector<std::string> optionLabels;

  // Sends the choice on the ask's channel; returns how the ask's row ends:
  // denied for a deny label (any letter case), allowed for any other choice,
  // unknown when the channel could not write it.
  ResolutionOutcome answer(const std::optional<std::string>& choice, const std::optional<std::string>& text) const;
};

}  // namespace tovix::control
