#pragma once

#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_identity.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

// Puts a surface's ids on a timeline event: app and surface id, the instance
// id for an instance only, and the presentation id of its request.
void stampSurfaceIds(diagnostics::TovixTimelineEvent& event, const TovixSurfaceIdentity& identity,
                     std::optional<std::string> presentationId);

}  // namespace tovix::apps
