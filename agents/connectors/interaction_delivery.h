#pragma once

#include <memory>

#include "agents/connectors/connector.h"
#include "platform/executor.h"

namespace tovix::agents {

// Hands `interaction` to the connector's interaction subscriber in a later
// turn of `main`, so subscribers see the event that raised it first. The
// connector stays alive until the subscriber is done; without a subscriber
// nothing happens and the transport is left as it is.
void deliverInteraction(platform::Executor& main, std::shared_ptr<InteractionConnector> connector,
                        control::ConnectorInteraction interaction);

}  // namespace tovix::agents
