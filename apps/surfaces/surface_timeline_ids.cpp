#include "apps/surfaces/surface_timeline_ids.h"

namespace tovix::apps {

void stampSurfaceIds(diagnostics::TovixTimelineEvent& event, const TovixSurfaceIdentity& identity,
                     std::optional<std::string> presentationId) {
  event.appId = identity.appId();
  event.surfaceId = identity.surfaceId();
  event.surfaceInstanceId = identity.instanceId();
  event.surfacePresentationId = std::move(presentationId);
}

}  // namespace tovix::apps
