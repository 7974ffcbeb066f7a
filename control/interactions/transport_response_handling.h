#pragma once

#include <memory>
#include <variant>

#include "control/interactions/interaction_response_handling.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

// Answers carried over the agent's reply channel. However the channel takes
// an answer, a decision taken because the request expired ends as expired.
class TransportResponseHandling : public InteractionResponseHandling {
 public:
  explicit TransportResponseHandling(std::shared_ptr<ResponseTransport> transport)
      : transport_(std::move(transport)) {}

  ResolutionOutcome handle(const InteractionResolutionKind& resolution, const InteractionRequest& request) final {
    const ResolutionOutcome outcome = deliver(resolution, request);
    const auto* decision = std::get_if<InteractionResolutionKind::Decision>(&resolution.value);
    return decision && decision->isExpired ? ResolutionOutcome::expired : outcome;
  }

 protected:
  // Carries the answer; returns how the request's row ends unless it expired.
  virtual ResolutionOutcome deliver(const InteractionResolutionKind& resolution, const InteractionRequest& request) = 0;
  ResponseTransport& transport() const { return *transport_; }

 private:
  std::shared_ptr<ResponseTransport> transport_;
};

}  // namespace tovix::control
