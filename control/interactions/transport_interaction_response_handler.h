#pragma once

#include "control/interactions/transport_response_handling.h"

namespace tovix::control {

// Carries every answer to the agent over its reply channel. Answers and
// feedback go back as the request's tool input with the one key replaced.
// An answer the channel could not write ends as unknown, never as allowed or
// denied.
class TransportInteractionResponseHandler final : public TransportResponseHandling {
 public:
  using TransportResponseHandling::TransportResponseHandling;

  // Closes the channel without a reply.
  void dismiss(const InteractionRequest& request) override;
  // Denies.
  void resolveDuplicate(const InteractionRequest& request) override;

 private:
  ResolutionOutcome deliver(const InteractionResolutionKind& resolution, const InteractionRequest& request) override;
};

}  // namespace tovix::control
