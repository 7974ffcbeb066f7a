#include "control/interactions/interaction_lifecycle_channel.h"

#include "platform/log.h"

namespace tovix::control {

InteractionLifecycleChannel::InteractionLifecycleChannel(std::weak_ptr<InteractionLifecycleBackend> backend,
                                                         std::shared_ptr<ControlResponseResolving> resolver,
                                                         const platform::Clock& clock)
    : backend_(std::move(backend)), resolver_(std::move(resolver)), clock_(clock) {}

void InteractionLifecycleChannel::dismissForAgent(const std::string& sessionId,
                                                  const std::optional<std::string>& agentId) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  auto& registry = backend->activeInteractions();
  const auto matches = registry.matchingIDsForAgent(sessionId, agentId);
  platform::consoleLine("dismissForAgent(sid=" + sessionId + ", aid=" + agentId.value_or("nil") +
                        ") matches=" + std::to_string(matches.size()) + " of " + std::to_string(registry.count()) +
                        " active");
  if (matches.empty()) {
    for (const auto& active : registry.snapshots()) {
      platform::consoleLine("  active row " + active.id.shortText() +
                            " sid=" + active.request.sessionId.value_or("nil") +
                            " aid=" + active.request.agentId.value_or("nil"));
    }
    return;
  }
  for (const auto& id : matches) resolver_->silentRemove(id);
}

void InteractionLifecycleChannel::dismissByToolUseId(const std::string& sessionId, const std::string& toolUseId) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  auto& registry = backend->activeInteractions();
  platform::consoleLine("dismissByToolUseId(sid=" + sessionId + ", tuid=" + toolUseId +
                        ") active=" + std::to_string(registry.count()));
  const auto match = registry.firstMatchingID(sessionId, toolUseId);
  if (!match) {
    registry.recordResolvedToolUseTombstone(sessionId, toolUseId, clock_.now());
    return;
  }
  platform::consoleLine("  matched row " + match->id.shortText() + " via " +
                        (match->matchedEventToolUseId ? "request.toolUseId" : "resolvedToolUseIds"));
  resolver_->silentRemove(match->id);
}

void InteractionLifecycleChannel::cachePreToolUse(const std::string& sessionId,
                                                  const std::optional<std::string>& agentId,
                                                  const std::string& toolName, const std::string& toolUseId,
                                                  const std::optional<std::string>& command) {
  sequence_.check();
  if (const auto backend = backend_.lock())
    backend->activeInteractions().cachePreToolUse(sessionId, agentId, toolName, toolUseId, command);
}

bool InteractionLifecycleChannel::hasActivePermissionRequest(const std::string& sessionId) {
  sequence_.check();
  const auto backend = backend_.lock();
  return backend && backend->activeInteractions().hasActiveInteraction(sessionId);
}

void InteractionLifecycleChannel::cleanupStale() {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  backend->checkLiveness();
  backend->sweepOrphanedPending();
}

}  // namespace tovix::control
