#include "app/agent_session_feed.h"

#include "agents/agent_event_lifecycle_mapper.h"
#include "agents/agent_lifecycle_mapping_policy.h"
#include "control/interactions/native_prompt_interaction_response_handler.h"
#include "control/interactions/transport_interaction_response_handler.h"

namespace tovix::app {

AgentSessionFeed::AgentSessionFeed(agents::ConnectorRegistry& registry, agents::SessionStore& sessions,
                                   std::shared_ptr<account::TokenLedger> ledger,
                                   std::shared_ptr<control::ControlInteractionCoordinator> interactions,
                                   std::vector<Agent> agents)
    : registry_(registry),
      sessions_(sessions),
      ledger_(std::move(ledger)),
      interactions_(std::move(interactions)),
      agents_(std::move(agents)) {}

AgentSessionFeed::~AgentSessionFeed() { stop(); }

void AgentSessionFeed::start() {
  if (!leases_.empty()) return;
  for (const auto& agent : agents_) {
    const auto source = agent.source;
    subscriptions_.push_back(registry_.subscribe(
        agent.connectorId, [this, source](const agents::AgentEvent& event) { fold(source, event); },
        submitter(source)));
    if (auto lease = registry_.acquire(agent.connectorId, agent.appId)) leases_.push_back(std::move(*lease));
  }
}

void AgentSessionFeed::stop() {
  for (const auto& lease : leases_) registry_.release(lease);
  for (const auto& subscription : subscriptions_) registry_.unsubscribe(subscription);
  leases_.clear();
  subscriptions_.clear();
}

agents::ConnectorRegistry::InteractionHandler AgentSessionFeed::submitter(agents::AgentSource source) const {
  if (!interactions_) return nullptr;
  // Agents whose hook can carry the user's answer get it written back; the
  // others are handed back to their own prompt whatever the user does.
  const bool writesAnswers = source == agents::AgentSource::claudeCode || source == agents::AgentSource::hermes ||
                             source == agents::AgentSource::openCode;
  return [coordinator = std::weak_ptr(interactions_),
          writesAnswers](control::ConnectorInteraction interaction) -> platform::Task<void> {
    const auto interactions = coordinator.lock();
    if (!interactions) co_return;
    std::shared_ptr<control::InteractionResponseHandling> handler;
    if (writesAnswers)
      handler = std::make_shared<control::TransportInteractionResponseHandler>(interaction.transport);
    else
      handler = std::make_shared<control::NativePromptInteractionResponseHandler>(interaction.transport);
    co_await interactions->interact(std::move(interaction.request), interaction.transport, std::move(handler));
  };
}

void AgentSessionFeed::fold(agents::AgentSource source, const agents::AgentEvent& event) {
  const auto policy = agents::AgentLifecycleMappingPolicy::forAgent(source);
  if (const auto sessionEvent = agents::AgentEventLifecycleMapper::sessionEvent(event, policy))
    sessions_.recordSessionEvent(*sessionEvent);
  if (ledger_) ledger_->record(event);
}

}  // namespace tovix::app
