#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "account/token_ledger.h"
#include "agents/agent_source.h"
#include "agents/claude_account_registry.h"
#include "apps/model/agent_context.h"
#include "apps/model/mascot_context.h"
#include "control/interactions/control_interaction_registry.h"
#include "control/surface/control_notification_surface.h"
#include "platform/clock.h"

namespace tovix::apps {

// What the runtime shares with every agent app, and the agent context it
// builds for one of them. The referenced objects must outlive the contexts.
// Main thread only.
struct AppRuntimeAgentControl {
  std::function<void(const agents::AgentSessionEvent&)> recordSession;
  std::function<std::vector<agents::AgentSessionActivity>(agents::AgentSource)> currentSessionActivity;
  std::function<agents::AgentSessionActivitySubscription(agents::AgentSource, AgentSessionsContext::ActivityHandler)>
      observeSessionActivity;
  std::function<void(const agents::AgentSessionActivitySubscription&)> stopObservingSessionActivity;
  // Absent: token counts are dropped.
  std::shared_ptr<account::TokenLedger> tokenLedger;
  control::ControlInteractionRegistry interactionRegistry;
  control::ControlNotificationSurface notificationSurface;
  const platform::Clock& clock;
  const agents::ClaudeAccountRegistry& accounts;

  // The agent context of the app of `source`, whose lifecycle hands its
  // mascot requests to `mascot`, the app's unguarded mascot context. Each
  // call makes a fresh decision channel and lifecycle control.
  AgentContext context(agents::AgentSource source, const MascotContext& mascot) const;
};

}  // namespace tovix::apps
