#include "apps/reminders/hold_first_supported.h"

#include "mascot/behavior/mascot_behavior_scope.h"

namespace tovix::apps {

std::optional<mascot::MascotInputTarget> holdFirstSupported(const MascotContext& mascot,
                                                            const std::vector<mascot::MascotInputTarget>& candidates,
                                                            double priority, mascot::MascotInputMode mode,
                                                            mascot::MascotRoutingPolicy routing,
                                                            const std::string& key, const MascotBehaviorScope& scope) {
  const std::string scopedKey = mascot::MascotBehaviorScope{scope.sessionId()}.scopedKey(key);
  for (const auto& candidate : candidates) {
    if (!mascot.supportsInput(mascot::inputName(candidate))) continue;
    if (const auto name = candidate.actionName()) {
      mascot.actionRequest({.name = *name,
                            .priority = priority,
                            .routingPolicy = routing,
                            .lifetime = mascot::MascotInputLifetime::held,
                            .mode = mode,
                            .dedupeKey = scopedKey});
    } else {
      mascot.behaviorWithPayloadAndRoutingPolicy({.family = *candidate.family(),
                                                  .priority = priority,
                                                  .mode = mode,
                                                  .routingPolicy = routing,
                                                  .lifetime = mascot::MascotInputLifetime::held,
                                                  .dedupeKey = scopedKey});
    }
    return candidate;
  }
  mascot.clearBehaviorByKey(key, scope);
  return std::nullopt;
}

}  // namespace tovix::apps
