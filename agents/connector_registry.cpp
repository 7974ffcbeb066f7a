#include "agents/connector_registry.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::agents {

namespace {
constexpr const char* kComponent = "ConnectorRegistry";
}

bool ConnectorRegistry::isDemanded(const std::string& connectorId) const {
  const auto owners = leaseOwners_.find(connectorId);
  return owners != leaseOwners_.end() && !owners->second.empty();
}

void ConnectorRegistry::registerConnector(std::shared_ptr<Connector> connector) {
  const std::string id = connector->id();
  const bool known = connectors_.count(id) > 0;
  if (known && (isDemanded(id) || isActive(id))) {
    platform::logLine(kComponent, "rejected replacement for demanded connector '" + id + "'");
    return;
  }
  if (!known) order_.push_back(id);
  connectors_[id] = std::move(connector);
}

ConnectorRegistry::HookRoute ConnectorRegistry::hookRoute(const AgentEvent& event) const {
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

std::optional<ConnectorLease> ConnectorRegistry::acquire(const std::string& connectorId, const std::string& ownerId) {
  const auto connector = connectors_.find(connectorId);
  if (connector == connectors_.end()) {
    platform::logLine(kComponent, "ignored demand for unknown connector '" + connectorId + "' owner='" + ownerId + "'");
    return std::nullopt;
  }
  leaseOwners_[connectorId].insert(ownerId);
  if (!isActive(connectorId)) {
    try {
      connector->second->start();
      active_.insert(connectorId);
    } catch (const std::exception& error) {
      platform::logLine(kComponent,
                        "connector '" + connectorId + "' failed to start for owner demand: " + error.what());
    }
  }
  return ConnectorLease{connectorId, ownerId};
}

void ConnectorRegistry::release(const ConnectorLease& lease) {
  const auto owners = leaseOwners_.find(lease.connectorId);
  if (owners == leaseOwners_.end() || !owners->second.erase(lease.ownerId)) return;
  if (!owners->second.empty()) return;
  leaseOwners_.erase(owners);
  if (!active_.erase(lease.connectorId)) return;
  if (const auto connector = connectors_.find(lease.connectorId); connector != connectors_.end())
    connector->second->stop();
}

}  // namespace tovix::agents
