#include "apps/model/app_runtime_agent_control.h"

#include "apps/model/app_runtime_agent_lifecycle_control.h"

namespace tovix::apps {
namespace {

// The interaction registry's lifecycle manager reaches the notification store
// weakly; once the store is gone every operation does nothing and answers false.
AgentPermissionsContext permissionsContext(const AppRuntimeAgentControl& control) {
  const auto manager = control.interactionRegistry.lifecycleManager;
  if (!manager) return AgentPermissionsContext::noop();
  auto& notificationChannel = control.notificationSurface.notificationChannel;
  return {
      .cache =
          [manager](const std::string& sessionId, const std::optional<std::string>& agentId,
                    const std::string& toolName, const std::string& toolUseId,
                    const std::optional<std::string>& command) {
            manager->cachePreToolUse(sessionId, agentId, toolName, toolUseId, command);
          },
      .dismissByToolUseId = [manager](
                                const std::string& sessionId,
                                const std::string& toolUseId) { manager->dismissByToolUseId(sessionId, toolUseId); },
      .dismissForAgent =
          [manager](const std::string& sessionId, const std::optional<std::string>& agentId) {
            manager->dismissForAgent(sessionId, agentId);
          },
      .hasActivePermissionRequest =
          [manager](const std::string& sessionId) { return manager->hasActivePermissionRequest(sessionId); },
      .dismissToastsForSession =
          [&notificationChannel](const std::string& sessionId) {
            if (const auto store = notificationChannel.backend()) store->dismissToastNotificationsForSession(sessionId);
          },
      .cleanupStale = [manager] { manager->cleanupStale(); },
  };
}

}  // namespace

AgentContext AppRuntimeAgentControl::context(agents::AgentSource source, const MascotContext& mascot) const {
  auto permissions = permissionsContext(*this);
  const auto lifecycle = AppRuntimeAgentLifecycleControl::create({
      .controlDecisionChannel = AppRuntimeControlDecisionChannel(notificationSurface, mascot),
      .hasActivePermissionRequest = permissions.hasActivePermissionRequest,
      .clock = clock,
      .accounts = accounts,
  });
  return {
      .sessions = {
          .record = recordSession,
          .currentActivity = [current = currentSessionActivity, source] { return current(source); },
          .observeActivity =
              [observe = observeSessionActivity, source](AgentSessionsContext::ActivityHandler handler) {
                return observe(source, std::move(handler));
              },
          .stopObservingActivity = stopObservingSessionActivity,
      },
      .tokens = {.record =
                     [ledger = tokenLedger](const agents::AgentEvent& event) {
                       if (ledger) ledger->record(event);
                     }},
      .permissions = std::move(permissions),
      .lifecycle = lifecycle->context(),
  };
}

}  // namespace tovix::apps
