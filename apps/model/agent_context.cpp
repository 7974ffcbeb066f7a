#include "apps/model/agent_context.h"

#include "platform/uuid.h"

namespace tovix::apps {

AgentSessionsContext AgentSessionsContext::recording(std::function<void(const agents::AgentSessionEvent&)> record) {
  return {
      .record = std::move(record),
      .currentActivity = [] { return std::vector<agents::AgentSessionActivity>(); },
      .observeActivity =
          [](ActivityHandler) { return agents::AgentSessionActivitySubscription{platform::Uuid::random()}; },
      .stopObservingActivity = [](const agents::AgentSessionActivitySubscription&) {},
  };
}

const AgentSessionsContext& AgentSessionsContext::noop() {
  static const AgentSessionsContext context = recording([](const agents::AgentSessionEvent&) {});
  return context;
}

const AgentTokensContext& AgentTokensContext::noop() {
  static const AgentTokensContext context{.record = [](const agents::AgentEvent&) {}};
  return context;
}

const AgentPermissionsContext& AgentPermissionsContext::noop() {
  static const AgentPermissionsContext context{
      .cache = [](const std::string&, const std::optional<std::string>&, const std::string&, const std::string&,
                  const std::optional<std::string>&) {},
      .dismissByToolUseId = [](const std::string&, const std::string&) {},
      .dismissForAgent = [](const std::string&, const std::optional<std::string>&) {},
      .hasActivePermissionRequest = [](const std::string&) { return false; },
      .dismissToastsForSession = [](const std::string&) {},
      .cleanupStale = [] {},
  };
  return context;
}

const AgentLifecycleContext& AgentLifecycleContext::noop() {
  static const AgentLifecycleContext context{
      .handle = [](const agents::AgentEvent&) { return false; },
      .handleInput = [](const agents::AgentLifecycleInput&) { return false; },
  };
  return context;
}

const AgentContext& AgentContext::noop() {
  static const AgentContext context{AgentSessionsContext::noop(), AgentTokensContext::noop(),
                                    AgentPermissionsContext::noop(), AgentLifecycleContext::noop()};
  return context;
}

}  // namespace tovix::apps
