#pragma once

#include "control/interactions/transport_response_handling.h"

namespace tovix::control {

// For agents whose hook cannot take a decision: whatever happens, the agent
// is handed back to its own approval prompt, where the user decides. So no
// answer ends as allowed or denied: an expiry is an expiry, all else unknown.
// Channels that cannot hand back are left alone.
class NativePromptInteractionResponseHandler final : public TransportResponseHandling {
 public:
  using TransportResponseHandling::TransportResponseHandling;

  void dismiss(const InteractionRequest& request) override;
  void resolveDuplicate(const InteractionRequest& request) override;

 private:
  ResolutionOutcome deliver(const InteractionResolutionKind& resolution, const InteractionRequest& request) override;
};

}  // namespace tovix::control
