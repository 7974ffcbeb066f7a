#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents/agent_event.h"
#include "agents/agent_lifecycle_input.h"
#include "agents/agent_session_activity.h"
#include "agents/agent_session_event.h"

namespace tovix::apps {

// The sessions of the app's agent.
struct AgentSessionsContext {
  using ActivityHandler = std::function<void(const std::vector<agents::AgentSessionActivity>&)>;

  // Folds a session change into the session store.
  std::function<void(const agents::AgentSessionEvent&)> record;
  std::function<std::vector<agents::AgentSessionActivity>()> currentActivity;
  // Calls the handler whenever the activity changes.
  std::function<agents::AgentSessionActivitySubscription(ActivityHandler)> observeActivity;
  std::function<void(const agents::AgentSessionActivitySubscription&)> stopObservingActivity;

  // With only `record`: no activity, observations that never call their
  // handler (each with a fresh random id), and stopping does nothing.
  static AgentSessionsContext recording(std::function<void(const agents::AgentSessionEvent&)> record);
  static const AgentSessionsContext& noop();
};

struct AgentTokensContext {
  // Hands the event's token counts to the token ledger.
  std::function<void(const agents::AgentEvent&)> record;

  static const AgentTokensContext& noop();
};

// The request cards of the app's agent's permission requests.
struct AgentPermissionsContext {
  // Remembers a pre-tool-use tool-use id for matching a later permission request.
  std::function<void(const std::string& sessionId, const std::optional<std::string>& agentId,
                     const std::string& toolName, const std::string& toolUseId,
                     const std::optional<std::string>& command)>
      cache;
  std::function<void(const std::string& sessionId, const std::string& toolUseId)> dismissByToolUseId;
  std::function<void(const std::string& sessionId, const std::optional<std::string>& agentId)> dismissForAgent;
  // Whether an interaction of the session still waits for the user.
  std::function<bool(const std::string& sessionId)> hasActivePermissionRequest;
  std::function<void(const std::string& sessionId)> dismissToastsForSession;
  // Drops interactions whose agent connection died and pending rows without one.
  std::function<void()> cleanupStale;

  static const AgentPermissionsContext& noop();
};

// Turns the end of an agent's turn into a toast and mascot requests.
struct AgentLifecycleContext {
  std::function<bool(const agents::AgentEvent&)> handle;
  std::function<bool(const agents::AgentLifecycleInput&)> handleInput;

  static const AgentLifecycleContext& noop();
};

struct AgentContext {
  AgentSessionsContext sessions;
  AgentTokensContext tokens;
  AgentPermissionsContext permissions;
  AgentLifecycleContext lifecycle;

  // What every app that is not an agent app gets.
  static const AgentContext& noop();
};

}  // namespace tovix::apps
