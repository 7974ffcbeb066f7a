#include "agents/connectors/connector_registry.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::agents {

namespace {
constexpr const char* kComponent = "ConnectorRegistry";

std::string subscriberDetail(std::size_t count) { return "subscriber_count=" + std::to_string(count); }
const char* subscriberStatus(std::size_t count) { return count == 0 ? "no_subscribers" : "delivered_to_subscribers"; }
}  // namespace

std::shared_ptr<ConnectorRegistry> ConnectorRegistry::create(Dependencies dependencies) {
  return std::shared_ptr<ConnectorRegistry>(new ConnectorRegistry(dependencies));
}

ConnectorRegistry::ConnectorRegistry(Dependencies dependencies) : deps_(dependencies) {}

bool ConnectorRegistry::isDemanded(const std::string& connectorId) const {
  const auto owners = leaseOwners_.find(connectorId);
  return owners != leaseOwners_.end() && !owners->second.empty();
}

void ConnectorRegistry::registerConnector(std::shared_ptr<Connector> connector) {
  sequence_.check();
  const std::string id = connector->id();
  const bool known = connectors_.count(id) > 0;
  if (known && (isDemanded(id) || isActive(id))) {
    platform::logLine(kComponent, "rejected replacement for demanded connector '" + id + "'");
    return;
  }
  if (!known) order_.push_back(id);
  const auto entry = lifetime_.entry();
  if (auto* events = dynamic_cast<AgentEventConnector*>(connector.get())) {
    events->onEvent = [this, entry, id](const AgentEvent& event) {
      if (entry.enter()) fanOutEvent(id, event);
    };
  }
  if (auto* interactions = dynamic_cast<InteractionConnector*>(connector.get())) {
    interactions->onInteraction = [this, entry, id](control::ConnectorInteraction interaction) {
      return fanOutInteraction(entry, id, std::move(interaction));
    };
  }
  connectors_[id] = std::move(connector);
}

void ConnectorRegistry::fanOutEvent(const std::string& connectorId, const AgentEvent& event) {
  // A snapshot, so a subscriber that unsubscribes during the call does not
  // disturb the walk.
  const auto found = handlers_.find(connectorId);
  const auto subscribers =
      found == handlers_.end() ? std::vector<std::shared_ptr<const Handler>>{} : found->second;
  deps_.diagnostics.add({.receivedAt = deps_.clock.now(),
                         .stage = "connector_fanout",
                         .hookEventName = event.hookEventName(),
                         .source = event.source(),
                         .assistantClientKind = std::string(caseName(event.assistantClientKind())),
                         .sessionId = event.sessionId(),
                         .connectorId = connectorId,
                         .status = subscriberStatus(subscribers.size()),
                         .detail = subscriberDetail(subscribers.size())});
  for (const auto& handler : subscribers)
    if (handler->onEvent) handler->onEvent(event);
}

// Touches the registry only before its first suspension: the subscribers may
// outlast it.
platform::Task<void> ConnectorRegistry::fanOutInteraction(platform::LifetimeGuard::Entry entry,
                                                          std::string connectorId,
                                                          control::ConnectorInteraction interaction) {
  if (!entry.enter()) co_return;
  std::vector<InteractionHandler> subscribers;
  if (const auto found = handlers_.find(connectorId); found != handlers_.end())
    for (const auto& handler : found->second)
      if (handler->onInteraction) subscribers.push_back(handler->onInteraction);
  deps_.diagnostics.add({.receivedAt = deps_.clock.now(),
                         .stage = "connector_interaction_fanout",
                         .source = interaction.request.source,
                         .sessionId = interaction.request.sessionId,
                         .connectorId = connectorId,
                         .status = subscriberStatus(subscribers.size()),
                         .detail = subscriberDetail(subscribers.size())});
  if (subscribers.empty()) {
    platform::logLine(kComponent,
                      "connector '" + connectorId + "' produced an unclaimed interaction; closing transport");
    if (interaction.transport->usesNativePromptHandoff())
      interaction.transport->releaseNativePromptIfSupported();
    else
      interaction.transport->cancel();
    co_return;
  }
  for (const auto& subscriber : subscribers) co_await subscriber(interaction);
}

ConnectorRegistry::HookRoute ConnectorRegistry::hookRoute(const AgentEvent& event) const {
  sequence_.check();
  std::optional<std::string> firstInactive;
  for (const auto& id : order_) {
    auto hookConnector = std::dynamic_pointer_cast<LocalHookConnector>(connectors_.at(id));
    if (!hookConnector || !hookConnector->acceptsHook(event)) continue;
    if (isActive(id)) return Routed{hookConnector->id(), hookConnector};
    if (!firstInactive) firstInactive = id;
  }
  if (firstInactive) return Inactive{*firstInactive};
  return Unrouted{};
}

std::shared_ptr<Connector> ConnectorRegistry::connector(const std::string& connectorId) const {
  sequence_.check();
  const auto found = connectors_.find(connectorId);
  return found == connectors_.end() ? nullptr : found->second;
}

ConnectorSubscription ConnectorRegistry::subscribe(const std::string& connectorId, EventHandler onEvent,
                                                   InteractionHandler onInteraction) {
  sequence_.check();
  auto handler =
      std::make_shared<const Handler>(Handler{platform::Uuid::random(), std::move(onEvent), std::move(onInteraction)});
  ConnectorSubscription subscription{connectorId, handler->id};
  handlers_[connectorId].push_back(std::move(handler));
  return subscription;
}

void ConnectorRegistry::unsubscribe(const ConnectorSubscription& subscription) {
  sequence_.check();
  const auto found = handlers_.find(subscription.connectorId);
  if (found == handlers_.end()) return;
  std::erase_if(found->second, [&](const auto& handler) { return handler->id == subscription.id; });
}

bool ConnectorRegistry::startConnector(const std::string& connectorId, const std::string& failurePrefix) {
  try {
    connectors_.at(connectorId)->start();
    active_.insert(connectorId);
    return true;
  } catch (const std::exception& error) {
    platform::logLine(kComponent, "connector '" + connectorId + "' " + failurePrefix + ": " + error.what());
    return false;
  }
}

std::optional<ConnectorLease> ConnectorRegistry::acquire(const std::string& connectorId, const std::string& ownerId) {
  sequence_.check();
  if (connectors_.count(connectorId) == 0) {
    platform::logLine(kComponent, "ignored demand for unknown connector '" + connectorId + "' owner='" + ownerId + "'");
    return std::nullopt;
  }
  leaseOwners_[connectorId].insert(ownerId);
  if (!isActive(connectorId)) startConnector(connectorId, "failed to start for owner demand");
  return ConnectorLease{connectorId, ownerId};
}

void ConnectorRegistry::release(const ConnectorLease& lease) {
  sequence_.check();
  const auto owners = leaseOwners_.find(lease.connectorId);
  if (owners == leaseOwners_.end() || !owners->second.erase(lease.ownerId)) return;
  if (!owners->second.empty()) return;
  leaseOwners_.erase(owners);
  if (!active_.erase(lease.connectorId)) return;
  if (const auto connector = connectors_.find(lease.connectorId); connector != connectors_.end())
    connector->second->stop();
}

void ConnectorRegistry::retryInactiveDemandedConnectors() {
  sequence_.check();
  for (const auto& id : order_)
    if (isDemanded(id) && !isActive(id)) startConnector(id, "retry failed");
}

void ConnectorRegistry::stopAll() {
  sequence_.check();
  // Reverse iterators rather than a range view: clang 14 cannot use libstdc++ 12's views.
  for (auto id = order_.rbegin(); id != order_.rend(); ++id)
    if (isActive(*id)) connectors_.at(*id)->stop();
  active_.clear();
  leaseOwners_.clear();
}

bool ConnectorRegistry::hasActiveLocalHookConnector() const {
  sequence_.check();
  return std::ranges::any_of(active_, [&](const std::string& id) {
    const auto found = connectors_.find(id);
    return found != connectors_.end() && std::dynamic_pointer_cast<LocalHookConnector>(found->second) != nullptr;
  });
}

}  // namespace tovix::agents
