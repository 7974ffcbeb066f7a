#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "agents/connectors/connector.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"

namespace tovix::agents {

// One owner's demand of a connector.
struct ConnectorLease {
  std::string connectorId;
  std::string ownerId;
  bool operator==(const ConnectorLease&) const = default;
};

// One subscriber of one connector.
struct ConnectorSubscription {
  std::string connectorId;
  platform::Uuid id;
  bool operator==(const ConnectorSubscription&) const = default;
};

// Holds the agent connectors in registration order, runs each only while some
// owner demands it, tells the hook router which connector takes a hook, and
// fans every event and interaction a connector emits out to its subscribers.
// Main loop only.
class ConnectorRegistry {
 public:
  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    doctor::HookDiagnostics& diagnostics;
  };

  struct Routed {
    std::string connectorId;
    std::shared_ptr<LocalHookConnector> connector;
  };
  struct Inactive {
    std::string connectorId;
  };
  struct Unrouted {};
  using HookRoute = std::variant<Routed, Inactive, Unrouted>;

  using EventHandler = std::function<void(const AgentEvent&)>;
  using InteractionHandler = std::function<platform::Task<void>(control::ConnectorInteraction)>;

  static std::shared_ptr<ConnectorRegistry> create(Dependencies dependencies);

  // Registers the connector and wires its fan-out; never starts it. A
  // connector whose id is demanded or active is not replaced.
  void registerConnector(std::shared_ptr<Connector> connector);

  // The first active connector, in registration order, that accepts the hook;
  // else the first accepting one as inactive; else unrouted.
  HookRoute hookRoute(const AgentEvent& event) const;

  // The registered connector with that id, or null.
  std::shared_ptr<Connector> connector(const std::string& connectorId) const;

  // The connector id need not be registered yet.
  ConnectorSubscription subscribe(const std::string& connectorId, EventHandler onEvent,
                                  InteractionHandler onInteraction);
  void unsubscribe(const ConnectorSubscription& subscription);

  // The first demand starts the connector; a failed start still records the
  // owner and gives a lease. Nothing for an unknown connector.
  std::optional<ConnectorLease> acquire(const std::string& connectorId, const std::string& ownerId);
  // The last owner's release stops the connector.
  void release(const ConnectorLease& lease);

  // Starts demanded connectors whose start failed (after a wake from sleep or
  // when the runtime starts again).
  void retryInactiveDemandedConnectors();
  // Stops every active connector, last registered first, and forgets every
  // demand; connectors and subscribers stay.
  void stopAll();

  bool isActive(const std::string& connectorId) const { return active_.count(connectorId) > 0; }
  bool hasActiveLocalHookConnector() const;

 private:
  struct Handler {
    platform::Uuid id;
    EventHandler onEvent;
    InteractionHandler onInteraction;
  };

  explicit ConnectorRegistry(Dependencies dependencies);

  bool isDemanded(const std::string& connectorId) const;
  bool startConnector(const std::string& connectorId, const std::string& failurePrefix);
  void fanOutEvent(const std::string& connectorId, const AgentEvent& event);
  platform::Task<void> fanOutInteraction(platform::LifetimeGuard::Entry entry, std::string connectorId,
                                         control::ConnectorInteraction interaction);

  Dependencies deps_;
  std::map<std::string, std::shared_ptr<Connector>> connectors_;
  std::vector<std::string> order_;
  std::set<std::string> active_;
  std::map<std::string, std::set<std::string>> leaseOwners_;
  // Shared, so a walk over a snapshot of the list copies no handler.
  std::map<std::string, std::vector<std::shared_ptr<const Handler>>> handlers_;
  platform::SequenceChecker sequence_{"ConnectorRegistry"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::agents
