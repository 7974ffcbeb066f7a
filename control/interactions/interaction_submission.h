#pragma once

#include <memory>
#include <string>

#include "control/interactions/interaction_request.h"
#include "control/interactions/interaction_response_handling.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

// What an agent's app hands to the control layer for a request that waits:
// the connector's request and channel, with the response handler the app
// chose for its agent. Copies share the channel and the handler.
struct InteractionSubmission {
  std::string sourceId;
  InteractionRequest request;
  std::shared_ptr<ResponseTransport> transport;
  std::shared_ptr<InteractionResponseHandling> responseHandler;
};

}  // namespace tovix::control
