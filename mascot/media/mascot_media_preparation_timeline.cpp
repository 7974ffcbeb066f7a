#include "mascot/media/mascot_media_preparation_timeline.h"

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::mascot {

void MascotMediaPreparationTimeline::requested(const MascotMediaPreparationRequest& request) {
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"media.preparation.event"},
      {.source = "mascot-media-preparation",
       .context = diagnostics::TovixTimelineContext{.traceId = request.id, .operationId = request.id},
       .level = diagnostics::TovixTimelineLevel::detail,
       .outcome = diagnostics::TovixTimelineOutcome::success,
       .appId = request.appId,
       .requestId = request.requestId,
       .playbackId = request.id,
       .from = request.sourceNodeId,
       .to = request.targetNodeId,
       .details = {{"stage", "requested"},
                   {"preparation_id", request.id},
                   {"cache_key", request.cacheKey},
                   {"mascot_name", request.mascotName},
                   {"purpose", std::string(rawValue(request.purpose))},
                   {"media_kind", std::string(rawValue(request.kind))},
                   {"edge_id", request.edgeId},
                   {"animation_name", request.animationName},
                   {"source_node_id", request.sourceNodeId},
                   {"source_node", request.sourceNodeName},
                   {"target_node_id", request.targetNodeId},
                   {"target_node", request.targetNodeName}}});
}

}  // namespace tovix::mascot
