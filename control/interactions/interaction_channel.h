#pragma once

#include <memory>
#include <optional>

#include "control/interactions/active_interaction_preparation.h"
#include "control/interactions/control_response_resolving.h"
#include "control/transport/response_transport.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// Where interactions are kept: admits a request and builds its row, then
// stores it and enters it among the open interactions.
class InteractionChannelBackend {
 public:
  virtual ~InteractionChannelBackend() = default;
  // None when the request was refused; the backend has answered or logged it.
  virtual std::optional<ActiveInteractionPreparation> prepareActiveInteraction(
      const InteractionRequest& request, const std::shared_ptr<ResponseTransport>& transport,
      const std::shared_ptr<InteractionResponseHandling>& responseHandler) = 0;
  virtual void persistActiveInteraction(ActiveInteractionPreparation preparation,
                                        const std::shared_ptr<ResponseTransport>& transport) = 0;
  virtual ControlResponseResolving& interactionResolutionChannel() = 0;
};

class InteractionAdding {
 public:
  virtual ~InteractionAdding() = default;
  // The id of the new interaction, or none when none was made.
  virtual std::optional<platform::Uuid> add(const InteractionRequest& request,
                                            const std::shared_ptr<ResponseTransport>& transport,
                                            const std::shared_ptr<InteractionResponseHandling>& responseHandler) = 0;
};

// Adds interactions to their backend and ends each one when its agent hangs
// up. Does nothing once the backend is gone. Main thread only.
class InteractionChannel final : public InteractionAdding {
 public:
  // `main` is where a hang-up is reported; channels may notice it elsewhere.
  InteractionChannel(std::weak_ptr<InteractionChannelBackend> backend, platform::Executor& main);

  std::optional<platform::Uuid> add(const InteractionRequest& request,
                                    const std::shared_ptr<ResponseTransport>& transport,
                                    const std::shared_ptr<InteractionResponseHandling>& responseHandler) override;

 private:
  std::weak_ptr<InteractionChannelBackend> backend_;
  platform::Executor& main_;
  platform::SequenceChecker sequence_{"InteractionChannel"};
};

}  // namespace tovix::control
