#pragma once

#include <memory>
#include <optional>
#include <string>

#include "control/interactions/active_interaction_registry.h"
#include "control/interactions/control_response_resolving.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// Where the open interactions live, with its housekeeping.
class InteractionLifecycleBackend {
 public:
  virtual ~InteractionLifecycleBackend() = default;
  virtual ActiveInteractionRegistry& activeInteractions() = 0;
  // Ends the interactions whose reply channel died.
  virtual void checkLiveness() = 0;
  // Closes pending rows that no open interaction stands behind.
  virtual void sweepOrphanedPending() = 0;
};

// What an agent's app may do with the interactions of its sessions.
class InteractionLifecycleManaging {
 public:
  virtual ~InteractionLifecycleManaging() = default;
  virtual void dismissForAgent(const std::string& sessionId, const std::optional<std::string>& agentId) = 0;
  virtual void dismissByToolUseId(const std::string& sessionId, const std::string& toolUseId) = 0;
  virtual void cachePreToolUse(const std::string& sessionId, const std::optional<std::string>& agentId,
                               const std::string& toolName, const std::string& toolUseId,
                               const std::optional<std::string>& command) = 0;
  virtual bool hasActivePermissionRequest(const std::string& sessionId) = 0;
  virtual void cleanupStale() = 0;
};

// Ends, without answering them, the interactions that the agent itself has
// moved past. Does nothing once the backend is gone. Main thread only.
class InteractionLifecycleChannel final : public InteractionLifecycleManaging {
 public:
  InteractionLifecycleChannel(std::weak_ptr<InteractionLifecycleBackend> backend,
                              std::shared_ptr<ControlResponseResolving> resolver, const platform::Clock& clock);

  // All open interactions of one agent in a session; an absent agent id is
  // the session's main agent, not its subagents.
  void dismissForAgent(const std::string& sessionId, const std::optional<std::string>& agentId) override;
  // The interaction of one tool call; when it has none yet, the tool call is
  // remembered so that its request, arriving just after, is not shown.
  void dismissByToolUseId(const std::string& sessionId, const std::string& toolUseId) override;
  void cachePreToolUse(const std::string& sessionId, const std::optional<std::string>& agentId,
                       const std::string& toolName, const std::string& toolUseId,
                       const std::optional<std::string>& command) override;
  bool hasActivePermissionRequest(const std::string& sessionId) override;
  void cleanupStale() override;

 private:
  std::weak_ptr<InteractionLifecycleBackend> backend_;
  std::shared_ptr<ControlResponseResolving> resolver_;
  const platform::Clock& clock_;
  platform::SequenceChecker sequence_{"InteractionLifecycleChannel"};
};

}  // namespace tovix::control
