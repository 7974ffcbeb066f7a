#include "apps/surfaces/app_action_payload.h"

namespace tovix::apps {

std::optional<agents::AnyCodable> appActionPayload(const TovixSurfaceIdentity& identity,
                                                   std::optional<agents::AnyCodable> payload) {
  const auto& instanceId = identity.instanceId();
  if (!instanceId) return payload;
  if (!payload) return agents::AnyCodable(agents::AnyCodable::Map{{"surfaceInstanceId", *instanceId}});
  auto object = payload->mapValue();
  if (!object) return payload;
  (*object)["surfaceInstanceId"] = *instanceId;
  return agents::AnyCodable(std::move(*object));
}

}  // namespace tovix::apps
