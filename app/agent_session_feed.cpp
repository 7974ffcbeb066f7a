#include "app/agent_session_feed.h"

#include "agents/agent_event_lifecycle_mapper.h"
#include "agents/agent_lifecycle_mapping_policy.h"

namespace tovix::app {

AgentSessionFeed::AgentSessionFeed(agents::ConnectorRegistry& registry, agents::SessionStore& sessions,
                                   std::shared_ptr<account::TokenLedger> ledger, std::vector<Agent> agents)
    : registry_(registry), sessions_(sessions), ledger_(std::move(ledger)), agents_(std::move(agents)) {}

AgentSessionFeed::~AgentSessionFeed() { stop(); }

void AgentSessionFeed::start() {
  if (!leases_.empty()) return;
  for (const auto& agent : agents_) {
    const auto source = agent.source;
    subscriptions_.push_back(registry_.subscribe(
        agent.connectorId, [this, source](const agents::AgentEvent& event) { fold(source, event); }, nullptr));
    if (auto lease = registry_.acquire(agent.connectorId, agent.appId)) leases_.push_back(std::move(*lease));
  }
}

void AgentSessionFeed::stop() {
  for (const auto& lease : leases_) registry_.release(lease);
  for (const auto& subscription : subscriptions_) registry_.unsubscribe(subscription);
  leases_.clear();
  subscriptions_.clear();
}

void AgentSessionFeed::fold(agents::AgentSource source, const agents::AgentEvent& event) {
  const auto policy = agents::AgentLifecycleMappingPolicy::forAgent(source);
  if (const auto sessionEvent = agents::AgentEventLifecycleMapper::sessionEvent(event, policy))
    sessions_.recordSessionEvent(*sessionEvent);
  if (ledger_) ledger_->record(event);
}

}  // namespace tovix::app
