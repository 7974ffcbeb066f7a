#pragma once

#include "control/interactions/interaction_request.h"

namespace tovix::control {

// Turns what happens to an interaction into calls on its reply channel. Each
// kind of agent decides what a dismissal or a duplicate means for it.
class InteractionResponseHandling {
 public:
  virtual ~InteractionResponseHandling() = default;
  // The user put the request away without answering.
  virtual void dismiss(const InteractionRequest& request) = 0;
  // The request repeats one already shown; this gives its channel the final
  // answer.
  virtual void resolveDuplicate(const InteractionRequest& request) = 0;
};

}  // namespace tovix::control
