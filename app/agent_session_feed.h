#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/token_ledger.h"
#include "agents/agent_source.h"
#include "agents/connectors/connector_registry.h"
#include "agents/sessions/session_store.h"
#include "control/interactions/control_interaction_coordinator.h"

namespace tovix::app {

// Stands in for the built-in agent apps until the apps runtime runs them:
// demands each agent's connector under the app's id, folds its events into
// the session store and the token ledger, and submits what an agent waits
// for to the interaction coordinator. Without a coordinator interactions stay
// unclaimed, so each goes back to the agent's own prompt. Main loop only.
class AgentSessionFeed {
 public:
  struct Agent {
    std::string connectorId;
    // The id of the built-in app that owns the demand.
    std::string appId;
    agents::AgentSource source;
  };

  // `ledger` may be null when the account database could not be opened;
  // `interactions` is null while nothing can answer the agents' requests.
  AgentSessionFeed(agents::ConnectorRegistry& registry, agents::SessionStore& sessions,
                   std::shared_ptr<account::TokenLedger> ledger,
                   std::shared_ptr<control::ControlInteractionCoordinator> interactions, std::vector<Agent> agents);
  ~AgentSessionFeed();
  AgentSessionFeed(const AgentSessionFeed&) = delete;
  AgentSessionFeed& operator=(const AgentSessionFeed&) = delete;

  // Subscribes and demands every agent's connector; again after stop().
  void start();
  // Releases the demands and the subscriptions.
  void stop();

 private:
  void fold(agents::AgentSource source, const agents::AgentEvent& event);
  agents::ConnectorRegistry::InteractionHandler submitter(agents::AgentSource source) const;

  agents::ConnectorRegistry& registry_;
  agents::SessionStore& sessions_;
  std::shared_ptr<account::TokenLedger> ledger_;
  std::shared_ptr<control::ControlInteractionCoordinator> interactions_;
  std::vector<Agent> agents_;
  std::vector<agents::ConnectorSubscription> subscriptions_;
  std::vector<agents::ConnectorLease> leases_;
};

}  // namespace tovix::app
