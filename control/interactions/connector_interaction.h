#pragma once

#include <memory>
#include <string>

#include "control/interactions/interaction_request.h"
#include "control/transport/response_transport.h"

namespace tovix::control {

// What a connector hands on when an agent waits: the request and the channel
// that carries the answer back.
struct ConnectorInteraction {
  std::string sourceId;
  InteractionRequest request;
  std::shared_ptr<ResponseTransport> transport;
};

}  // namespace tovix::control
