#include "agents/connectors/interaction_delivery.h"

#include "platform/task.h"

namespace tovix::agents {

namespace {
platform::Task<void> awaitSubscriber(std::shared_ptr<InteractionConnector> connector,
                                     control::ConnectorInteraction interaction) {
  if (connector->onInteraction) co_await connector->onInteraction(std::move(interaction));
}
}  // namespace

void deliverInteraction(platform::Executor& main, std::shared_ptr<InteractionConnector> connector,
                        control::ConnectorInteraction interaction) {
  platform::spawn(main, awaitSubscriber(std::move(connector), std::move(interaction)));
}

}  // namespace tovix::agents
