#pragma once

#include <memory>
#include <optional>
#include <string>

#include "control/interactions/active_interaction_registry.h"
#include "control/interactions/interaction_request.h"
#include "control/interactions/interaction_response_handling.h"
#include "control/notifications/notification_message.h"

namespace tovix::control {

// An admitted request with its pending row, ready to be stored. Its reply
// channel travels beside it.
struct ActiveInteractionPreparation {
  InteractionRequest request;
  NotificationMessage message;
  std::optional<std::string> resolvedToolUseId;
  std::shared_ptr<InteractionResponseHandling> responseHandler;

  // The admission step of a store of interactions: refuses a repeat of an
  // open interaction, or of a tool call resolved just before, by giving the
  // handler's final answer for duplicates, and a request that gets no row;
  // otherwise builds the pending row. Takes the request's cached tool-use id
  // out of `registry` whatever it decides.
  static std::optional<ActiveInteractionPreparation> prepare(
      ActiveInteractionRegistry& registry, const InteractionRequest& request,
      const std::shared_ptr<InteractionResponseHandling>& responseHandler, platform::Date now);
};

}  // namespace tovix::control
