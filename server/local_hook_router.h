#pragma once

#include <memory>
#include <optional>
#include <string>

#include "agents/connectors/connector_registry.h"
#include "diagnostics/analytics_service.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "server/local_server.h"

namespace tovix::server {

// Hands each hook event the server decoded to the connector that takes it,
// and answers a permission request nobody takes: Claude Code's is denied,
// every other agent's goes back to the agent's own prompt.
class LocalHookRouter {
 public:
  struct Dependencies {
    platform::Executor& main;
    doctor::HookDiagnostics& diagnostics;
    diagnostics::AnalyticsService& analytics;
    const platform::Clock& clock;
  };

  static std::shared_ptr<LocalHookRouter> create(LocalServer& server, agents::ConnectorRegistry& registry,
                                                 Dependencies dependencies);

  // Sets the server's two hook callbacks; call once, before the server starts.
  void wire();

 private:
  LocalHookRouter(LocalServer& server, agents::ConnectorRegistry& registry, Dependencies dependencies);

  void routeEvent(const agents::AgentEvent& event);
  void routePermission(const agents::AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection);
  void record(const agents::ConnectorRegistry::HookRoute& route, const agents::AgentEvent& event,
              const std::optional<std::string>& detail);

  LocalServer& server_;
  agents::ConnectorRegistry& registry_;
  Dependencies deps_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::server
