#pragma once

#include <functional>
#include <memory>
#include <string>

#include "agents/claude_account_registry.h"
#include "apps/model/agent_context.h"
#include "apps/model/app_runtime_control_decision_channel.h"
#include "platform/clock.h"

namespace tovix::apps {

// Turns the end of an agent's turn into what the lifecycle resolver decides
// and carries the decision out through the app's decision channel. Owned by
// the lifecycle context it makes. Main thread only.
class AppRuntimeAgentLifecycleControl : public std::enable_shared_from_this<AppRuntimeAgentLifecycleControl> {
 public:
  struct Dependencies {
    AppRuntimeControlDecisionChannel controlDecisionChannel;
    std::function<bool(const std::string& sessionId)> hasActivePermissionRequest;
    const platform::Clock& clock;
    // Names the extra Claude account a session belongs to.
    const agents::ClaudeAccountRegistry& accounts;
  };

  static std::shared_ptr<AppRuntimeAgentLifecycleControl> create(Dependencies dependencies);

  // handle: true when the decision held a toast (so false for every turn but
  // a completed one, and for a completion while a permission request of the
  // session is open). handleInput: resolves the given input; always true.
  AgentLifecycleContext context();

 private:
  explicit AppRuntimeAgentLifecycleControl(Dependencies dependencies) : dependencies_(std::move(dependencies)) {}

  ControlDeliveryResult deliver(const agents::AgentLifecycleInput& input) const;

  Dependencies dependencies_;
};

}  // namespace tovix::apps
