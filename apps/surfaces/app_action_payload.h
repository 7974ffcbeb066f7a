#pragma once

#include <optional>

#include "agents/any_codable.h"
#include "apps/surface_layout/tovix_surface_identity.h"

namespace tovix::apps {

// The payload an app receives with an action of the surface `identity`: a
// slot's payload unchanged; for an instance, an object payload (or none,
// which becomes an empty object) with "surfaceInstanceId" set to the instance
// id, and any other payload unchanged.
std::optional<agents::AnyCodable> appActionPayload(const TovixSurfaceIdentity& identity,
                                                   std::optional<agents::AnyCodable> payload);

}  // namespace tovix::apps
