#pragma once

#include <functional>
#include <memory>
#include <string>

#include "agents/connectors/connector_registry.h"

namespace tovix::apps {

// The agent connectors an app may reach.
struct ConnectorsContext {
  // The registered connector with that id, or null.
  std::function<std::shared_ptr<agents::Connector>(const std::string& connectorId)> use;
  std::function<agents::ConnectorSubscription(const std::string& connectorId,
                                              agents::ConnectorRegistry::EventHandler onEvent,
                                              agents::ConnectorRegistry::InteractionHandler onInteraction)>
      subscribe;
  std::function<void(const agents::ConnectorSubscription&)> unsubscribe;
};

}  // namespace tovix::apps
