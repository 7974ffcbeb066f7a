#include "apps/model/app_runtime_agent_lifecycle_control.h"

#include "agents/lifecycle/agent_lifecycle_resolver.h"

namespace tovix::apps {

std::shared_ptr<AppRuntimeAgentLifecycleControl> AppRuntimeAgentLifecycleControl::create(Dependencies dependencies) {
  return std::shared_ptr<AppRuntimeAgentLifecycleControl>(new AppRuntimeAgentLifecycleControl(std::move(dependencies)));
}

AgentLifecycleContext AppRuntimeAgentLifecycleControl::context() {
  return {
      .handle =
          [self = shared_from_this()](const agents::AgentEvent& event) {
            const auto sessionId = event.sessionId().value_or("unknown-session");
            const auto input = agents::AgentLifecycleInput::fromAgentEvent(
                event, std::nullopt, self->dependencies_.hasActivePermissionRequest(sessionId),
                self->dependencies_.accounts);
            return self->deliver(input).toastDelivered;
          },
      .handleInput =
          [self = shared_from_this()](const agents::AgentLifecycleInput& input) {
            self->deliver(input);
            return true;
          },
  };
}

ControlDeliveryResult AppRuntimeAgentLifecycleControl::deliver(const agents::AgentLifecycleInput& input) const {
  return dependencies_.controlDecisionChannel.deliver(
      agents::AgentLifecycleResolver::resolve(input, dependencies_.clock.now()));
}

}  // namespace tovix::apps
