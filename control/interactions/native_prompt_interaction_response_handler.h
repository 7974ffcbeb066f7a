#pragma once

#include <memory>

#include "control/interactions/interaction_response_handling.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

// For agents whose hook cannot take a decision: whatever happens, the agent
// is handed back to its own approval prompt, where the user decides. So no
// answer ends as allowed or denied: an expiry is an expiry, all else unknown.
// Channels that cannot hand back are left alone.
class NativePromptInteractionResponseHandler final : public InteractionResponseHandling {
 public:
  explicit NativePromptInteractionResponseHandler(std::shared_ptr<ResponseTransport> transport)
      : transport_(std::move(transport)) {}

  ResolutionOutcome handle(const InteractionResolutionKind& resolution, const InteractionRequest& request) override;
  void dismiss(const InteractionRequest& request) override;
  void resolveDuplicate(const InteractionRequest& request) override;

 private:
  std::shared_ptr<ResponseTransport> transport_;
};

}  // namespace tovix::control
