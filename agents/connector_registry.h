#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "agents/connector.h"

namespace tovix::agents {

// One owner's demand of a connector.
struct ConnectorLease {
  std::string connectorId;
  std::string ownerId;
  bool operator==(const ConnectorLease&) const = default;
};

// Holds the agent connectors in registration order, runs each only while some
// owner demands it, and tells the hook router which connector takes a hook.
// Main loop only.
class ConnectorRegistry {
 public:
  struct Routed {
    std::string connectorId;
    std::shared_ptr<LocalHookConnector> connector;
  };
  struct Inactive {
    std::string connectorId;
  };
  struct Unrouted {};
  using HookRoute = std::variant<Routed, Inactive, Unrouted>;

  void registerConnector(std::shared_ptr<Connector> connector);

  // The first active connector, in registration order, that accepts the hook;
  // else the first accepting one as inactive; else unrouted.
  HookRoute hookRoute(const AgentEvent& event) const;

  // The first demand starts the connector; a failed start still records the
  // owner and gives a lease. Nothing for an unknown connector.
  std::optional<ConnectorLease> acquire(const std::string& connectorId, const std::string& ownerId);
  // The last owner's release stops the connector.
  void release(const ConnectorLease& lease);

  bool isActive(const std::string& connectorId) const { return active_.count(connectorId) > 0; }

 private:
  bool isDemanded(const std::string& connectorId) const;

  std::map<std::string, std::shared_ptr<Connector>> connectors_;
  std::vector<std::string> order_;
  std::set<std::string> active_;
  std::map<std::string, std::set<std::string>> leaseOwners_;
};

}  // namespace tovix::agents
