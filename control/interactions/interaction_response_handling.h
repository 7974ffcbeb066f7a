#pragma once

#include "control/interactions/interaction_request.h"
#include "control/interactions/interaction_resolution_kind.h"
#include "control/notifications/notification_message.h"

namespace tovix::control {

// Turns what happens to an interaction into calls on its reply channel. Each
// kind of agent decides what an answer, a dismissal or a duplicate means for
// it.
class InteractionResponseHandling {
 public:
  virtual ~InteractionResponseHandling() = default;
  // Carries the user's answer; returns how the request's row ends.
  virtual ResolutionOutcome handle(const InteractionResolutionKind& resolution, const InteractionRequest& request) = 0;
  // The user put the request away without answering.
  virtual void dismiss(const InteractionRequest& request) = 0;
  // The request repeats one already shown; this gives its channel the final
  // answer.
  virtual void resolveDuplicate(const InteractionRequest& request) = 0;
};

}  // namespace tovix::control
