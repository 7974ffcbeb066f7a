#include "agents/lifecycle/agent_lifecycle_resolver.h"

#include <string>
#include <vector>

#include "control/notifications/notification_arbiter.h"

namespace tovix::agents::AgentLifecycleResolver {

namespace {

using mascot::MascotBehaviorFamily;
using mascot::MascotInputLifetime;
using mascot::MascotInputMode;
using mascot::MascotRequestedInput;
using mascot::MascotRoutingPolicy;

constexpr double kToastDuration = 8.0;

// Depends only on the session and the family, so that a repeated completion
// of one session replaces its earlier reaction instead of queueing another.
std::string lifecycleBehaviorId(const AgentLifecycleInput& input, MascotBehaviorFamily family) {
  return "agent-lifecycle:" + input.sessionId + ":" + std::string(mascot::rawValue(family));
}

MascotRequestedInput lifecycleBehaviorInput(const AgentLifecycleInput& input, MascotBehaviorFamily family,
                                            double priority, double ttl, MascotInputLifetime lifetime,
                                            platform::Date now) {
  const std::string id = lifecycleBehaviorId(input, family);
  return {
      .id = id,
      .source = input.source,
      .appId = std::nullopt,
      .target = mascot::MascotInputTarget::behavior(family),
      .mode = MascotInputMode::interrupt,
      .routingPolicy = MascotRoutingPolicy{mascot::MascotRoutingDelivery::reflex,
                                           mascot::MascotGraphEntryMode::startTargetLoop},
      .priority = priority,
      .payload = std::nullopt,
      .expiresAt = now + ttl,
      .dedupeKey = id,
      .inputLifetime = lifetime,
      .performanceComposition = std::nullopt,
  };
}

std::vector<MascotRequestedInput> resolveMascotRequestedInputs(const AgentLifecycleInput& input,
                                                               platform::Date now) {
  if (input.hasActivePermissionRequest) return {};
  switch (input.kind) {
    case AgentLifecycleInput::Kind::completed:
      return {lifecycleBehaviorInput(input, MascotBehaviorFamily::celebrate, 90, 4, MascotInputLifetime::pulse, now)};
    case AgentLifecycleInput::Kind::failed:
      return {lifecycleBehaviorInput(input, MascotBehaviorFamily::error, 94, 8, MascotInputLifetime::held, now)};
    case AgentLifecycleInput::Kind::interrupted:
    case AgentLifecycleInput::Kind::other:
      return {};
  }
  return {};
}

}  // namespace

ControlDecision resolve(const AgentLifecycleInput& input, platform::Date now) {
  ControlDecision decision;
  // An open permission request still needs the user: no "done" notice yet.
  if (input.kind == AgentLifecycleInput::Kind::completed && !input.hasActivePermissionRequest) {
    decision.toast = AgentLifecycleToast{
        .source = input.source,
        .title = control::NotificationArbiter::title(input),
        .body = "Task completed",
        .category = control::NotificationCategory::taskCompleted,
        .sessionId = input.sessionId,
        .duration = kToastDuration,
        .accountBadge = input.accountBadge,
    };
  }
  decision.mascotInputs = resolveMascotRequestedInputs(input, now);
  return decision;
}

}  // namespace tovix::agents::AgentLifecycleResolver
