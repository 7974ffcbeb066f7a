#pragma once

#include <memory>

#include "control/interactions/interaction_response_handling.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

// Carries every answer to the agent over its reply channel. Answers and
// feedback go back as the request's tool input with the one key replaced.
// An answer the channel could not write ends as unknown, never as allowed or
// denied; an expiry stays an expiry.
class TransportInteractionResponseHandler final : public InteractionResponseHandling {
 public:
  explicit TransportInteractionResponseHandler(std::shared_ptr<ResponseTransport> transport)
      : transport_(std::move(transport)) {}

  ResolutionOutcome handle(const InteractionResolutionKind& resolution, const InteractionRequest& request) override;
  // Closes the channel without a reply.
  void dismiss(const InteractionRequest& request) override;
  // Denies.
  void resolveDuplicate(const InteractionRequest& request) override;

 private:
  std::shared_ptr<ResponseTransport> transport_;
};

}  // namespace tovix::control
