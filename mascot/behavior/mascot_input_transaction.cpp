#include "mascot/behavior/mascot_input_transaction.h"

#include "platform/uuid.h"

namespace tovix::mascot {

std::string MascotInputTransaction::behavior(MascotBehaviorFamily family, double priority, MascotInputMode mode,
                                             MascotRoutingPolicy routingPolicy, MascotInputLifetime lifetime,
                                             const std::optional<MascotBehaviorPayload>& payload,
                                             std::optional<double> ttl, const std::optional<std::string>& key,
                                             const MascotBehaviorScope& scope) {
  auto id = platform::Uuid::random().text();
  if (!source) return id;
  requestedInputs.push_back(MascotRequestedInput{
      .id = id,
      .source = *source,
      .appId = *source,
      .target = MascotInputTarget::behavior(family),
      .mode = mode,
      .routingPolicy = routingPolicy,
      .priority = priority,
      .payload = payload ? payload->withMotionClampedToRequestRange() : std::nullopt,
      .expiresAt = ttl ? std::optional(now + *ttl) : std::nullopt,
      .dedupeKey = key ? std::optional(scope.scopedKey(*key)) : std::nullopt,
      .inputLifetime = lifetime,
  });
  return id;
}

}  // namespace tovix::mascot
