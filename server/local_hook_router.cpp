#include "server/local_hook_router.h"

#include "control/transport/hook_connection_transport.h"

namespace tovix::server {

using agents::AgentEvent;
using agents::ConnectorRegistry;

std::shared_ptr<LocalHookRouter> LocalHookRouter::create(LocalServer& server, ConnectorRegistry& registry,
                                                         Dependencies dependencies) {
  return std::shared_ptr<LocalHookRouter>(new LocalHookRouter(server, registry, dependencies));
}

LocalHookRouter::LocalHookRouter(LocalServer& server, ConnectorRegistry& registry, Dependencies dependencies)
    : server_(server), registry_(registry), deps_(dependencies) {}

void LocalHookRouter::wire() {
  // The server calls both on the main loop.
  const auto entry = lifetime_.entry();
  server_.callbacks().onEventReceived = [this, entry](const AgentEvent& event) {
    if (entry.enter()) routeEvent(event);
  };
  server_.callbacks().onPermissionRequest = [this, entry](const AgentEvent& event,
                                                          std::shared_ptr<platform::HeldConnection> connection) {
    if (entry.enter()) routePermission(event, std::move(connection));
  };
}

void LocalHookRouter::routeEvent(const AgentEvent& event) {
  const auto route = registry_.hookRoute(event);
  record(route, event, std::nullopt);
  const auto* routed = std::get_if<ConnectorRegistry::Routed>(&route);
  if (!routed) return;
  routed->connector->handleHookEvent(event);
  const auto kind = event.assistantClientKind();
  deps_.analytics.trackAgentEvent(event.analyticsSource(), event.hookEventName(), event.sessionId(),
                                  agents::assistantDisplayName(kind), std::string(agents::caseName(kind)),
                                  deps_.clock.now());
}

void LocalHookRouter::routePermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) {
  const auto route = registry_.hookRoute(event);
  record(route, event, "permission_request");
  if (const auto* routed = std::get_if<ConnectorRegistry::Routed>(&route)) {
    routed->connector->handleHookPermission(event, std::move(connection));
    return;
  }
  // Nobody can show the user this request, so no answer from here would be
  // the user's: the agent asks in its own prompt instead.
  control::HookConnectionTransport(std::move(connection), {}, deps_.main).releaseToNativePrompt();
}

void LocalHookRouter::record(const ConnectorRegistry::HookRoute& route, const AgentEvent& event,
                             const std::optional<std::string>& detail) {
  doctor::HookDiagnostics::Entry entry{
      .receivedAt = deps_.clock.now(),
      .stage = "hook_router",
      .hookEventName = event.hookEventName(),
      .source = event.source(),
      .assistantClientKind = std::string(agents::caseName(event.assistantClientKind())),
      .sessionId = event.sessionId(),
      .route = "/hook",
      .detail = detail};
  if (const auto* routed = std::get_if<ConnectorRegistry::Routed>(&route)) {
    entry.connectorId = routed->connectorId;
    entry.status = "routed";
  } else if (const auto* inactive = std::get_if<ConnectorRegistry::Inactive>(&route)) {
    entry.connectorId = inactive->connectorId;
    entry.status = "ignored_inactive";
  } else {
    entry.status = "dropped_unknown";
  }
  deps_.diagnostics.add(std::move(entry));
}

}  // namespace tovix::server
