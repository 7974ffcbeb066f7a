#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/any_codable.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "platform/clock.h"

namespace tovix::apps {

// One mounted surface request of an app.
struct TovixSurfaceRequest {
  // A slot for a shown surface, an instance for a spawned one.
  TovixSurfaceIdentity identity;
  // Made when the request is first mounted; later changes keep it.
  std::string presentationId;
  // None: the request never displaces and is never displaced.
  std::optional<std::string> dedupeKey;
  agents::AnyCodable::Map props;
  std::optional<double> requestedTTLSeconds;
  // The time to live the owner applies; the store only records it.
  std::optional<double> resolvedTTLSeconds;
  platform::Date mountedAt = 0;
  platform::Date updatedAt = 0;
};

// What a show or spawn did.
struct TovixSurfaceStoreMutation {
  // The request as stored afterwards.
  TovixSurfaceRequest request;
  // The requests of the app removed because they carried the same dedupe key.
  std::vector<TovixSurfaceRequest> displaced;
  // Whether the identity was not mounted before.
  bool inserted = false;
};

}  // namespace tovix::apps
